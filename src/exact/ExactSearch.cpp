#include "exact/ExactSearch.h"

#include <algorithm>

#include "exact/BlockCheck.h"

namespace {
constexpr std::uint64_t BudgetCheckEvery = 1024;  // positions between looks at the clock and the cancel flag
constexpr std::size_t StackShare = 8;             // the search stack may take 1/8 of the memory, the table the rest
}  // namespace

ExactSearch::ExactSearch(const SolveRules& rules, const SolveLimits& limits, const std::atomic<bool>* cancel)
    : rules_(rules.drawOne),
      limits_(limits),
      cancel_(cancel),
      start_(Clock::now()),
      proofTable_(limits.maxBytes - limits.maxBytes / StackShare - DiveTableBytes),
      diveTable_(DiveTableBytes) {}

// Depth first search commits to its first choices; when those were poor it
// can spend the whole budget under them. So it searches in rounds, each a
// run allowed twice the nodes of the one before, then as many nodes again
// in short dives, each with the move order shaken widely its own way, until
// a run or a dive ends within its allowance (it has searched everything:
// only then is the desk lost) or the budget is spent.
SolveAnswer ExactSearch::Run(const ExactDesk& start) {
    std::uint64_t dives = 0;
    for (std::uint64_t round = 0;; ++round) {
        const std::uint64_t doublings = std::min(round, MostDoublings);
        Outcome outcome = Attempt(start, 2 * round, FirstAllowance << doublings, proofTable_);
        for (std::uint64_t dive = 0; outcome == Outcome::Restart && dive < std::uint64_t{1} << doublings; ++dive)
            outcome = Attempt(start, 2 * dives++ + 1, FirstAllowance, diveTable_);
        if (outcome == Outcome::Won) return Answer(SolveResult::Won);
        if (outcome == Outcome::Lost) return Answer(SolveResult::Lost);
        if (outcome == Outcome::Unknown) return Answer(SolveResult::Unknown);
    }
}

ExactSearch::Outcome ExactSearch::Attempt(const ExactDesk& start, std::uint64_t shake, std::uint64_t allowance,
                                          PositionTable& table) {
    table_ = &table;
    table.Clear();
    frames_.clear();
    moves_.clear();
    steps_.clear();
    const std::uint64_t stop = nodes_ + allowance;
    ExactDesk root = start;
    SearchFocus focus;
    switch (Enter(root, focus, true)) {
        case Visit::Won: return Outcome::Won;
        case Visit::Full: return Outcome::Unknown;
        case Visit::Seen: return Outcome::Lost;
        case Visit::Open: break;
    }
    frames_.push_back({root, 0, 0, steps_.size()});
    rules_.List(root, focus, shake, moves_);
    frames_.back().end = moves_.size();
    while (!frames_.empty()) {
        Frame& frame = frames_.back();
        if (frame.next == frame.end) {
            moves_.resize(frames_.size() > 1 ? frames_[frames_.size() - 2].end : 0);
            frames_.pop_back();
            continue;
        }
        const SearchMove move = moves_[frame.next++];
        steps_.resize(frame.stepsEnd);
        ExactDesk child = frame.desk;
        SearchFocus childFocus = rules_.FocusAfter(frame.desk, move);
        const bool mayWallIn = ExactMoves::MayWallIn(frame.desk, move);
        rules_.Apply(child, move, steps_);
        if (OverBudget()) return Outcome::Unknown;
        if (nodes_ >= stop) return Outcome::Restart;
        const Visit visit = Enter(child, childFocus, mayWallIn);
        if (visit == Visit::Won) return Outcome::Won;
        if (visit == Visit::Full) return Outcome::Unknown;
        if (visit == Visit::Seen) continue;
        const std::size_t first = moves_.size();
        rules_.List(child, childFocus, shake, moves_);
        frames_.push_back({child, first, moves_.size(), steps_.size()});
        peakStackBytes_ = std::max(peakStackBytes_, StackBytes());
        if (peakStackBytes_ > limits_.maxBytes / StackShare) return Outcome::Unknown;
    }
    return Outcome::Lost;
}

// Plays the safe cards home, then tells whether the position wins, was met
// before or cannot be won (both not worth searching), or is new (and now
// kept). The walled-in check runs only where the move may have walled cards
// in (ExactMoves::MayWallIn); every position searched descends from ones
// that passed it. A safe card played may be the focus pile's, so then there
// is no focus.
ExactSearch::Visit ExactSearch::Enter(ExactDesk& desk, SearchFocus& focus, bool mayWallIn) {
    ++nodes_;
    const std::size_t before = steps_.size();
    rules_.PlaySafeCards(desk, steps_);
    if (steps_.size() != before) focus = {};
    if (desk.IsDone()) return Visit::Won;
    if (desk.HiddenCards() == 0 && rules_.FinishFaceUp(desk, steps_)) return Visit::Won;
    const ExactDesk::Keys keys = desk.KeysOf(focus, rules_.TalonIsASet(desk));
    // A focus only narrows the moves that follow, so the position without one,
    // once met, covers it.
    if (focus.Active() && table_->Contains(keys.plain)) return Visit::Seen;
    switch (table_->Add(keys.focused)) {
        case PositionTable::Added::New: return mayWallIn && BlockCheck::Hopeless(desk) ? Visit::Seen : Visit::Open;
        case PositionTable::Added::Known: return Visit::Seen;
        case PositionTable::Added::Full: return Visit::Full;
    }
    return Visit::Full;
}

bool ExactSearch::OverBudget() {
    if (limits_.maxNodes && nodes_ >= limits_.maxNodes) return true;
    if (nodes_ % BudgetCheckEvery != 0) return false;
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) return true;
    return std::chrono::duration<double>(Clock::now() - start_).count() > limits_.maxSeconds;
}

std::size_t ExactSearch::StackBytes() const {
    return frames_.capacity() * sizeof(Frame) + moves_.capacity() * sizeof(SearchMove) +
           steps_.capacity() * sizeof(CompactMove);
}

SolveAnswer ExactSearch::Answer(SolveResult result) {
    SolveAnswer answer;
    answer.result = result;
    if (result == SolveResult::Won)
        for (const CompactMove& step : steps_) answer.line.push_back(step.ToMoveData());
    answer.nodes = nodes_;
    answer.ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    answer.peakBytes = proofTable_.PeakBytes() + diveTable_.PeakBytes() + std::max(peakStackBytes_, StackBytes());
    return answer;
}
