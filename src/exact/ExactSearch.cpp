#include "exact/ExactSearch.h"

#include <algorithm>

namespace {
constexpr std::uint64_t BudgetCheckEvery = 1024;  // positions between looks at the clock and the cancel flag
constexpr std::size_t StackShare = 8;             // the search stack may take 1/8 of the memory, the table the rest

}  // namespace

ExactSearch::ExactSearch(const SolveRules& rules, const SolveLimits& limits, const std::atomic<bool>* cancel)
    : rules_(rules.drawOne),
      limits_(limits),
      cancel_(cancel),
      start_(Clock::now()),
      table_(limits.maxBytes - limits.maxBytes / StackShare) {}

SolveAnswer ExactSearch::Run(const ExactDesk& start) {
    ExactDesk root = start;
    int focus = -1;
    switch (Enter(root, focus)) {
        case Visit::Won: return Answer(SolveResult::Won);
        case Visit::Full: return Answer(SolveResult::Unknown);
        default: break;
    }
    frames_.push_back({root, 0, moves_.size(), steps_.size()});
    rules_.List(root, focus, moves_);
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
        int childFocus = rules_.FocusAfter(frame.desk, move);
        rules_.Apply(child, move, steps_);
        if (OverBudget()) return Answer(SolveResult::Unknown);
        const Visit visit = Enter(child, childFocus);
        if (visit == Visit::Won) return Answer(SolveResult::Won);
        if (visit == Visit::Full) return Answer(SolveResult::Unknown);
        if (visit == Visit::Seen) continue;
        const std::size_t first = moves_.size();
        rules_.List(child, childFocus, moves_);
        frames_.push_back({child, first, moves_.size(), steps_.size()});
        peakStackBytes_ = std::max(peakStackBytes_, StackBytes());
        if (peakStackBytes_ > limits_.maxBytes / StackShare) return Answer(SolveResult::Unknown);
    }
    return Answer(SolveResult::Lost);
}

// Plays the safe cards home, then tells whether the position wins, was met
// before, or is new (and now kept). A safe card played may be the focus
// pile's, so then there is no focus.
ExactSearch::Visit ExactSearch::Enter(ExactDesk& desk, int& focus) {
    ++nodes_;
    const std::size_t before = steps_.size();
    rules_.PlaySafeCards(desk, steps_);
    if (steps_.size() != before) focus = -1;
    if (desk.IsDone()) return Visit::Won;
    if (desk.HiddenCards() == 0 && rules_.FinishFaceUp(desk, steps_)) return Visit::Won;
    switch (table_.Add(desk.Key(focus))) {
        case PositionTable::Added::New: return Visit::Open;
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
    answer.peakBytes = table_.PeakBytes() + std::max(peakStackBytes_, StackBytes());
    return answer;
}
