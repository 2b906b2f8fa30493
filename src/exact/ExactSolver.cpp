#include "exact/ExactSolver.h"

#include <algorithm>
#include <optional>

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
//
// The two searches run side by side, each with half the memory, taking rounds in
// turn with allowances that double, the twin's TwinWeight times draw
// three's: where draw three cannot settle a deal early, the twin mostly
// proves it lost in far fewer nodes, or wins at once and is out of the way.
// Whichever answers first decides. A twin that wins or runs out of memory
// leaves the rest of the budget, and its memory, to draw three. The draw-three
// wins come within a few rounds whatever the weight, while the twin's proofs
// of the hard losses take most of a budget, so the twin takes nearly all.
constexpr std::uint64_t TwinWeight = 64;

SolveAnswer SolveDrawThree(const ExactDesk& start, const SolveRules& rules, SearchBudget& budget) {
    const SolveLimits& limits = budget.limits;
    ExactSearch three(rules, budget, limits.maxBytes / 2);
    std::optional<ExactSearch> twin(std::in_place, SolveRules{true}, budget, limits.maxBytes - limits.maxBytes / 2);
    three.Open(start);
    twin->Open(start);
    std::size_t peakBothBytes = 0;  // the most memory both held at once
    for (std::uint64_t round = 0; !three.Settled(); ++round) {
        if (twin && twin->Settled()) {
            if (twin->Result() == SolveResult::Lost) break;
            peakBothBytes = three.PeakBytes() + twin->PeakBytes();
            twin.reset();
            three.Widen(limits.maxBytes);
        }
        const std::uint64_t allowance = ExactSearch::FirstAllowance << std::min(round, ExactSearch::MostDoublings);
        three.Round(allowance);
        if (twin && !three.Settled()) twin->Round(allowance * TwinWeight);
    }
    SolveAnswer answer = twin && twin->Result() == SolveResult::Lost ? twin->Answer() : three.Answer();
    answer.peakBytes = std::max(peakBothBytes, three.PeakBytes() + (twin ? twin->PeakBytes() : 0));
    return answer;
}
}  // namespace

SolveAnswer SolveDesk(const DeskData& desk, const SolveRules& rules, const SolveLimits& limits,
                      const std::atomic<bool>* cancel) {
    ExactDesk start;
    if (!ExactDesk::FromDesk(desk, RecyclesLeft(rules), start).empty()) return {};
    SearchBudget budget{limits, cancel};
    if (rules.drawOne || !start.RecyclesUnlimited()) return ExactSearch(rules, budget, limits.maxBytes).Run(start);
    return SolveDrawThree(start, rules, budget);
}

std::string SolveDeskFault(const DeskData& desk) {
    ExactDesk unused;
    return ExactDesk::FromDesk(desk, -1, unused);
}
