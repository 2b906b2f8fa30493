#pragma once
// A plain exhaustive search that the exact solver is checked against: depth
// first over every move a player has (ReferenceDesk), with a set of every
// position met, so it answers lost only once it has met every position the
// desk can reach. It prunes nothing but, when asked, plays an ace or a two
// that tops a pile home at once: nothing ever lies on an ace but a two, and a
// two holds only aces, which can go home themselves; the card goes on doing
// all it could from the foundation, where it may come back down onto a pile
// whenever a line wants it there, and the stock stays as it was.
//
// It only finishes on small positions: few cards face down or in the talon.

#include <cstddef>
#include <vector>

#include "exact/ExactSolver.h"
#include "model/DeskData.h"
#include "model/MoveData.h"

struct ReferenceAnswer {
    SolveResult result = SolveResult::Unknown;
    std::vector<MoveData> line;  // only when won; replays with LineReplay
    std::size_t positions = 0;   // positions met
};

struct ReferenceLimits {
    std::size_t maxPositions = 200'000;  // past it the answer is unknown
    bool lowCardsHome = true;            // aces and twos topping a pile go home at once
};

class ReferenceSolver {
public:
    // A desk that breaks the table's invariants answers unknown.
    static ReferenceAnswer Solve(const DeskData& desk, const SolveRules& rules, const ReferenceLimits& limits = {});
};
