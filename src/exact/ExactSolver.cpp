#include "exact/ExactSolver.h"

#include <algorithm>
#include <chrono>

#include "exact/ExactDesk.h"
#include "exact/ExactSearch.h"
#include "model/StockRules.h"

namespace {
using Clock = std::chrono::steady_clock;

// A draw-three solve with unlimited recycles first searches draw three on a
// 64th of its budgets, which answers most deals; then the draw-one twin
// (below) on up to three quarters of them, which proves losses draw three
// finds far later (a deal draw one cannot settle, draw three seldom can);
// then draw three afresh on what is left.
constexpr double QuickShare = 1.0 / 64;
constexpr double TwinShare = 3.0 / 4;

// The recycles the stock's rules still allow the mode, or -1 for no limit.
int RecyclesLeft(const SolveRules& rules) {
    constexpr int Probe = 16;  // more than any limit a mode has
    for (int done = rules.recyclesDone; done < rules.recyclesDone + Probe; ++done)
        if (StockRules::Press(0, ExactDesk::TalonCapacity, rules.drawOne, rules.vegas, done) != StockPress::Recycle)
            return done - rules.recyclesDone;
    return -1;
}

// The budgets' share, within what the solve so far (spent, begun at began) has left of them.
SolveLimits ShareOf(const SolveLimits& limits, double share, const SolveAnswer& spent, Clock::time_point began) {
    SolveLimits part = limits;
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
    part.maxSeconds = std::min(limits.maxSeconds * share, limits.maxSeconds - elapsed);
    if (limits.maxNodes) {
        const std::uint64_t left = limits.maxNodes - std::min(spent.nodes, limits.maxNodes - 1);
        part.maxNodes = std::clamp<std::uint64_t>(static_cast<std::uint64_t>(limits.maxNodes * share), 1, left);
    }
    return part;
}

// Whether the solve may go on to another search: not cancelled, nodes and time left.
bool MayGoOn(const SolveLimits& limits, const SolveAnswer& spent, Clock::time_point began,
             const std::atomic<bool>* cancel) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    if (limits.maxNodes && spent.nodes >= limits.maxNodes) return false;
    return std::chrono::duration<double>(Clock::now() - began).count() < limits.maxSeconds;
}

// The answer, with the figures of the searches before it added.
SolveAnswer After(SolveAnswer answer, const SolveAnswer& spent) {
    answer.nodes += spent.nodes;
    answer.ms += spent.ms;
    answer.peakBytes = std::max(answer.peakBytes, spent.peakBytes);
    return answer;
}

// Draw three is a restriction of draw one with the same recycles left: a
// three-card turn is one to three one-card turns that reach the same waste
// mark (the stock's end included), a recycle is a recycle, and both keep the
// talon's order, so draw one can make every line draw three can. A desk
// draw one proves lost is lost in draw three. Not the converse: draw one
// reaches cards three's groups keep covered, so only a loss is taken from it.
// The twin is asked only with unlimited recycles, where its talon is a set
// and its search far smaller. With Vegas's limit the draw-one search is
// hardly smaller than draw three's and costs more answers than it gives; and
// the Vegas draw-one mode, with no recycle at all, would be no twin.
SolveAnswer SolveDrawThree(const ExactDesk& start, const SolveRules& rules, const SolveLimits& limits,
                           const std::atomic<bool>* cancel) {
    const Clock::time_point began = Clock::now();
    SolveAnswer spent = ExactSearch(rules, ShareOf(limits, QuickShare, {}, began), cancel).Run(start);
    if (spent.result != SolveResult::Unknown || !MayGoOn(limits, spent, began, cancel)) return spent;
    spent = After(ExactSearch({true}, ShareOf(limits, TwinShare, spent, began), cancel).Run(start), spent);
    if (spent.result == SolveResult::Lost) return spent;
    spent.result = SolveResult::Unknown;  // a draw-one win is no draw-three answer
    spent.line.clear();
    if (!MayGoOn(limits, spent, began, cancel)) return spent;
    return After(ExactSearch(rules, ShareOf(limits, 1, spent, began), cancel).Run(start), spent);
}
}  // namespace

SolveAnswer SolveDesk(const DeskData& desk, const SolveRules& rules, const SolveLimits& limits,
                      const std::atomic<bool>* cancel) {
    ExactDesk start;
    if (!ExactDesk::FromDesk(desk, RecyclesLeft(rules), start).empty()) return {};
    if (rules.drawOne || !start.RecyclesUnlimited()) return ExactSearch(rules, limits, cancel).Run(start);
    return SolveDrawThree(start, rules, limits, cancel);
}

std::string SolveDeskFault(const DeskData& desk) {
    ExactDesk unused;
    return ExactDesk::FromDesk(desk, -1, unused);
}
