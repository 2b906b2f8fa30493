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
    std::string lineJson;  // the line as received, re-encoded compactly
    std::optional<int> score;
    std::optional<int> moves;
};
