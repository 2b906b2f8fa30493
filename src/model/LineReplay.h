#pragma once
// Replays a line of moves and stock turns (the catalogue's WinMove format)
// from a deal code or a desk in mid-game, checking each step against the
// rules, and tallies what a player who made exactly that line would be shown:
// the score before the time bonus and the counted moves.
//
// Two strictnesses: Listed takes only the moves the solver lists (findMove of
// a face-up pile card or the waste top) and any stock turn, which is what a
// catalogue line must be made of; Legal takes every move a player can make by
// tapping or dragging, and only the stock presses the game takes.

#include <string>
#include <vector>

#include "model/DeskData.h"
#include "model/MoveData.h"

struct LineOutcome {
    std::string fault;  // why the line does not win the deal; empty when it does
    int score = 0;      // points along the line, never below 0, before the time bonus
    int moves = 0;      // every move and stock turn except the turns that recycle the waste
};

// The draw, and whether Vegas limits the recycles and scores the line.
struct LineRules {
    bool drawOne = true;
    bool vegas = false;
    int recyclesDone = 0;  // recycles the game made before the line's desk; they count against Vegas's limit
};

class LineReplay {
public:
    enum class Strictness { Listed, Legal };

    // From the deal code, in standard play.
    static LineOutcome Replay(const std::vector<int>& deskCode, const std::vector<MoveData>& line, bool drawOne,
                              Strictness strictness);
    // From desk as it stands, after the recycles rules.recyclesDone.
    static LineOutcome Replay(DeskData desk, const std::vector<MoveData>& line, const LineRules& rules,
                              Strictness strictness);
};
