/*
 * Solves one desk twice, by the reference search and by the exact solver, and reports where they
 * contradict each other. Compare lets the reference answer first, replays each winning line before
 * relying on it, and puts the first fault found into the verdict. Literal and ModeName turn the
 * desk and the rules into text.
 */
#include "exact/ReferenceCheck.h"

#include "model/LineReplay.h"

namespace {
std::string LineFault(const DeskData& desk, const std::vector<MoveData>& line, const SolveRules& rules) {
    const LineRules lineRules{rules.drawOne, rules.vegas, rules.recyclesDone};
    return LineReplay::Replay(desk, line, lineRules, LineReplay::Strictness::Legal).fault;
}

// The text starts with the opening quote, so a size above 1 means a card is already written and a
// space is due. A face-down 37 under a face-up 47 gives "#37 47".
std::string Cards(const std::vector<CardRef>& cards) {
    std::string text = "\"";
    for (const CardRef& card : cards) {
        if (text.size() > 1) text += ' ';
        if (card->status == cardStatus::unshowedInPlie) text += '#';
        text += std::to_string(card->ID);
    }
    return text + '"';
}

std::string Lists(const std::vector<PileRef>& lists) {
    std::string text = "{";
    for (const PileRef& list : lists) {
        if (text.size() > 1) text += ", ";
        text += Cards(list->_list);
    }
    return text + '}';
}
}  // namespace

CheckVerdict ReferenceCheck::Compare(const DeskData& desk, const SolveRules& rules, const ReferenceLimits& reference,
                                     const SolveLimits& solver) {
    CheckVerdict verdict;
    const ReferenceAnswer truth = ReferenceSolver::Solve(desk, rules, reference);
    verdict.reference = truth.result;
    verdict.positions = truth.positions;
    if (truth.result == SolveResult::Unknown) return verdict;
    if (truth.result == SolveResult::Won) {
        // The reference's own win is replayed before the solver runs, so a bad reference line is
        // never blamed on the solver.
        const std::string fault = LineFault(desk, truth.line, rules);
        if (!fault.empty()) {
            verdict.fault = "the reference's line fails: " + fault;
            return verdict;
        }
    }
    const SolveAnswer answer = SolveDesk(desk, rules, solver);
    verdict.solver = answer.result;
    verdict.nodes = answer.nodes;
    // An Unknown from the solver matches neither branch and leaves the fault empty: running out of
    // budget contradicts nothing.
    if (answer.result == SolveResult::Won) {
        const std::string fault = LineFault(desk, answer.line, rules);
        if (!fault.empty()) verdict.fault = "the solver's line fails: " + fault;
        else if (truth.result == SolveResult::Lost) verdict.fault = "the solver wins a desk the reference calls lost";
    } else if (answer.result == SolveResult::Lost && truth.result == SolveResult::Won) {
        verdict.fault = "the solver calls lost a desk the reference wins";
    }
    return verdict;
}

std::string ReferenceCheck::ModeName(const SolveRules& rules) {
    std::string name = std::string(rules.vegas ? "Vegas " : "") + (rules.drawOne ? "draw one" : "draw three");
    if (rules.recyclesDone > 0)
        name += " after " + std::to_string(rules.recyclesDone) + (rules.recyclesDone == 1 ? " recycle" : " recycles");
    return name;
}

std::string ReferenceCheck::Literal(const DeskData& desk) {
    return "DeskFrom(" + Lists(desk.Piles) + ", " + Cards(desk.Waste) + ", " + Lists(desk.Foundations) + ", " +
           Cards(desk.Stock) + ")";
}
