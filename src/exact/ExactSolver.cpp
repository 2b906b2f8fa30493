#include "exact/ExactSolver.h"

#include <algorithm>

#include "exact/ExactDesk.h"
#include "exact/ExactSearch.h"

namespace {
// Recycles the mode still allows; -1 for no limit.
int RecyclesLeft(const SolveRules& rules) {
    if (!rules.vegas) return -1;
    return std::max(0, (rules.drawOne ? 0 : 2) - rules.recyclesDone);
}
}  // namespace

SolveAnswer SolveDesk(const DeskData& desk, const SolveRules& rules, const SolveLimits& limits,
                      const std::atomic<bool>* cancel) {
    ExactDesk start;
    if (!ExactDesk::FromDesk(desk, RecyclesLeft(rules), start).empty()) return {};
    return ExactSearch(rules, limits, cancel).Run(start);
}

std::string SolveDeskFault(const DeskData& desk) {
    ExactDesk unused;
    return ExactDesk::FromDesk(desk, -1, unused);
}
