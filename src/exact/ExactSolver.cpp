#include "exact/ExactSolver.h"

#include <algorithm>
#include <chrono>

#include "exact/ExactDesk.h"
#include "exact/ExactSearch.h"
#include "model/StockRules.h"

namespace {
// The share of a draw-three solve's budgets that goes to the draw-one twin first.
constexpr int TwinShare = 4;

// The recycles the stock's rules still allow the mode, or -1 for no limit.
int RecyclesLeft(const SolveRules& rules) {
    constexpr int Probe = 16;  // more than any limit a mode has
    for (int done = rules.recyclesDone; done < rules.recyclesDone + Probe; ++done)
        if (StockRules::Press(0, ExactDesk::TalonCapacity, rules.drawOne, rules.vegas, done) != StockPress::Recycle)
            return done - rules.recyclesDone;
    return -1;
}

// Draw three is a restriction of draw one with the same recycles left: a
// three-card turn is one to three one-card turns that reach the same waste
// mark (the stock's end included), a recycle is a recycle, and both keep the
// talon's order, so draw one can make every line draw three can. A desk
// draw one proves lost is lost in draw three. Not the converse: draw one
// reaches cards three's groups keep covered, so only a loss is taken from it.
// The twin keeps the draw-three desk's recycles, never the draw-one mode's
// own (Vegas draw one has none where Vegas draw three has two).
SolveAnswer TwinLoss(const ExactDesk& start, const SolveLimits& limits, const std::atomic<bool>* cancel) {
    SolveLimits share = limits;
    share.maxSeconds = limits.maxSeconds / TwinShare;
    share.maxNodes = limits.maxNodes / TwinShare;
    if (limits.maxNodes && share.maxNodes == 0) share.maxNodes = 1;
    return ExactSearch({true}, share, cancel).Run(start);
}
}  // namespace

SolveAnswer SolveDesk(const DeskData& desk, const SolveRules& rules, const SolveLimits& limits,
                      const std::atomic<bool>* cancel) {
    ExactDesk start;
    if (!ExactDesk::FromDesk(desk, RecyclesLeft(rules), start).empty()) return {};
    if (rules.drawOne) return ExactSearch(rules, limits, cancel).Run(start);
    const auto began = std::chrono::steady_clock::now();
    SolveAnswer twin = TwinLoss(start, limits, cancel);
    if (twin.result == SolveResult::Lost) return twin;
    SolveLimits rest = limits;
    rest.maxSeconds -= std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (limits.maxNodes) rest.maxNodes = limits.maxNodes - std::min(twin.nodes, limits.maxNodes - 1);
    SolveAnswer answer = ExactSearch(rules, rest, cancel).Run(start);
    answer.nodes += twin.nodes;
    answer.ms += twin.ms;
    answer.peakBytes = std::max(answer.peakBytes, twin.peakBytes);
    return answer;
}

std::string SolveDeskFault(const DeskData& desk) {
    ExactDesk unused;
    return ExactDesk::FromDesk(desk, -1, unused);
}
