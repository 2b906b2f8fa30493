#pragma once
// Replays a solver's line with the rules model the way a player could play
// it: each move must be one the rules offer its card (GamePlayTool's tap list,
// or its drop rules for the place the move lands on) from where the card
// lies, a face-up pile card, the waste top or a foundation's top; each stock turn is
// RollStock, and a turn of an empty stock (a recycle) must be one the stock's
// rules allow.

#include <string>
#include <vector>

#include "model/DeskData.h"
#include "model/MoveData.h"

struct ReplayRules {
    bool drawOne = true;
    bool vegas = false;
};

// Why the line does not play to all 52 cards home from desk, or "" when it does.
std::string LineFault(DeskData desk, const std::vector<MoveData>& line, const ReplayRules& rules);
