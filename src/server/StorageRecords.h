#pragma once
// What the storage keeps and answers: verified wins, board rows, analytics events.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A win the server has replayed; score and moves are its own figures.
struct VerifiedWin {
    int draw = 1;  // 1 or 3
    int deal = 0;  // catalogue index
    std::string player;
    std::string name;
    int mode = 1;  // gamesModeState
    int score = 0;
    int moves = 0;
    int seconds = 0;
    std::string line;  // the line kept for audits (WinSubmission::lineText)
};

enum class Board { Score, Moves };

struct BoardQuery {
    int draw = 1;
    int deal = 0;
    Board board = Board::Score;
    int limit = 20;
    std::string player;  // empty: no "me" row
};

// One player's best on a deal: the highest score and the fewest moves, each
// from whichever of their wins did best.
struct BoardRow {
    std::int64_t rank = 0;
    std::string player;
    std::string name;
    int score = 0;
    int moves = 0;
};

struct BoardPage {
    std::vector<BoardRow> rows;
    std::optional<BoardRow> me;
};

struct StoredEvent {
    std::string name;
    std::string day;   // YYYY-MM-DD, UTC
    std::string body;  // the event object as JSON
};

struct EventCount {
    std::string name;
    std::string day;
    std::int64_t count = 0;
};
