#include "exact/ExactSolver.h"

#include "exact/ExactDesk.h"
#include "exact/ExactSearch.h"
#include "model/StockRules.h"

namespace {
// The recycles the stock's rules still allow the mode, or -1 for no limit.
int RecyclesLeft(const SolveRules& rules) {
    constexpr int Probe = 16;  // more than any limit a mode has
    for (int done = rules.recyclesDone; done < rules.recyclesDone + Probe; ++done)
        if (StockRules::Press(0, ExactDesk::TalonCapacity, rules.drawOne, rules.vegas, done) != StockPress::Recycle)
            return done - rules.recyclesDone;
    return -1;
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
