#pragma once
// A win as a client sends it to POST /leaderboard/{draw}/{deal}:
//
//     {"player": "id", "name": "display name", "mode": 1, "seconds": 95,
//      "line": [MoveData, ...], "score": 1210, "moves": 104}
//
// line holds the moves and stock turns as the catalogue's WinMove lists
// them; seconds is the play time the time bonus needs. score and moves are
// optional claims: when sent they must equal the server's own figures.

#include <optional>
#include <string>
#include <vector>

#include "model/MoveData.h"

struct WinSubmission {
    std::string player;
    std::string name;
    int mode = 1;
    int seconds = 0;
    std::vector<MoveData> line;
    // The line kept for audits: per move 16 hex digits, the from card's ID,
    // status, LocationCode and index, then the to card's, one byte each.
    std::string lineText;
    std::optional<int> score;
    std::optional<int> moves;
};
