#include "exact/ExactSearch.h"

#include <algorithm>

#include "exact/BlockCheck.h"

namespace {
constexpr std::uint64_t BudgetCheckEvery = 1024;  // positions between looks at the clock and the cancel flag
constexpr std::size_t StackShare = 8;             // the search stacks may take 1/8 of the memory, the tables the rest
constexpr std::size_t DiveTableBytes = 1u << 20;  // far more than a dive's positions, at most 1/16 of the tables' memory

std::size_t TablesBytes(std::size_t maxBytes) { return maxBytes - maxBytes / StackShare; }
std::size_t DiveBytes(std::size_t maxBytes) { return std::min(DiveTableBytes, TablesBytes(maxBytes) / 16); }
}  // namespace

ExactSearch::ExactSearch(const SolveRules& rules, SearchBudget& budget, std::size_t maxBytes)
    : rules_(rules.drawOne),
      budget_(budget),
      maxBytes_(maxBytes),
      proof_(TablesBytes(maxBytes) - DiveBytes(maxBytes)),
      dive_(DiveBytes(maxBytes)) {}

// Depth first search commits to its first choices; when those were poor it
// can spend the whole budget under them. So one run searches in rounds, each
// twice the nodes of the one before.
SolveAnswer ExactSearch::Run(const ExactDesk& start) {
    Open(start);
    for (std::uint64_t round = 0; !Settled(); ++round) Round(FirstAllowance << std::min(round, MostDoublings));
    return Answer();
}

void ExactSearch::Open(const ExactDesk& start) {
    start_ = start;
    last_ = &proof_;
    outcome_ = Begin(start, 0, proof_);
}

// After each round of the proof run, short dives from the start, each with
// the move order shaken widely its own way, take half as many nodes: they
// find the wins whose first choices the proof run's order gets wrong. With
// unlimited recycles they find them early (on the seeded and catalogue deals
// all within the first 65 dives) and never help a lost desk, so a round has
// at most MostDives of them: their share falls as the rounds grow, and the
// proof run, whose nodes a loss needs, keeps the rest. With a limit on
// recycles the stock's passes make the search far larger and dives still win
// after hundreds, so there they keep their share. The run or a dive that
// ends within its nodes has searched everything: only then is the desk lost.
void ExactSearch::Round(std::uint64_t allowance) {
    last_ = &proof_;
    outcome_ = Continue(proof_, allowance);
    const std::uint64_t share = allowance / DiveShare / FirstAllowance;
    const std::uint64_t diveCount = start_.RecyclesUnlimited() ? std::min(share, MostDives) : share;
    for (std::uint64_t dive = 0; outcome_ == Outcome::Paused && dive < diveCount; ++dive) {
        last_ = &dive_;
        outcome_ = Begin(start_, ++dives_, dive_);
        if (outcome_ == Outcome::Paused) outcome_ = Continue(dive_, FirstAllowance);
        if (outcome_ == Outcome::Full) outcome_ = Outcome::Paused;  // a dive ends there; the search goes on
    }
}

ExactSearch::Outcome ExactSearch::Begin(const ExactDesk& start, std::uint64_t shake, DepthFirst& run) {
    run.table.Clear();
    run.frames.clear();
    run.moves.clear();
    run.steps.clear();
    run.shake = shake;
    ExactDesk root = start;
    SearchFocus focus;
    MovesTried tried;
    switch (Enter(run, root, focus, true, tried)) {
        case Visit::Won: return Outcome::Won;
        case Visit::Full: return Outcome::Full;
        case Visit::Seen: return Outcome::Lost;
        case Visit::Open: break;
    }
    run.frames.push_back({root, focus, 0, 0, run.steps.size()});
    rules_.List(root, focus, tried, shake, run.moves);
    run.frames.back().end = run.moves.size();
    return Outcome::Paused;
}

ExactSearch::Outcome ExactSearch::Continue(DepthFirst& run, std::uint64_t allowance) {
    const std::uint64_t stop = budget_.nodes + allowance;
    while (!run.frames.empty()) {
        Frame& frame = run.frames.back();
        if (frame.next == frame.end) {
            run.moves.resize(run.frames.size() > 1 ? run.frames[run.frames.size() - 2].end : 0);
            run.frames.pop_back();
            continue;
        }
        if (OverBudget()) return Outcome::Unknown;
        if (budget_.nodes >= stop) return Outcome::Paused;
        const SearchMove move = run.moves[frame.next++];
        run.steps.resize(frame.stepsEnd);
        const SearchFocus focus = ExactMoves::FocusAfter(frame.focus, move);
        const bool mayWallIn = ExactMoves::MayWallIn(frame.desk, move);
        // The child is made in place on the line, from a copy of its parent,
        // and taken off again unless it is to be searched.
        run.frames.push_back(frame);
        Frame& child = run.frames.back();
        child.focus = focus;
        rules_.Apply(child.desk, move, run.steps);
        MovesTried tried;
        const Visit visit = Enter(run, child.desk, child.focus, mayWallIn, tried);
        if (visit != Visit::Open) run.frames.pop_back();
        if (visit == Visit::Won) return Outcome::Won;
        if (visit == Visit::Full) return Outcome::Full;
        if (visit == Visit::Seen) continue;
        child.next = run.moves.size();
        rules_.List(child.desk, child.focus, tried, run.shake, run.moves);
        child.end = run.moves.size();
        child.stepsEnd = run.steps.size();
        if (OverStackBudget()) return Outcome::Unknown;
    }
    return Outcome::Lost;
}

// A position's record in the table of the moves tried from it: bit c for
// the moves from or onto the piles of class c, 7 + s for those taking suit
// s's foundation top, and one bit for all of them.
namespace {
constexpr std::uint16_t AllTried = 1u << 11;
constexpr std::uint16_t AllSuits = 0xFu << 7;

MovesTried TriedOf(std::uint16_t record, const ExactDesk::Key& key) {
    MovesTried tried;
    for (int p = 0; p < 7; ++p)
        if (record >> key.PileClass(p) & 1u) tried.piles = static_cast<std::uint8_t>(tried.piles | 1u << p);
    tried.suits = static_cast<std::uint8_t>(record >> 7 & 0xF);
    return tried;
}
}  // namespace

// Settles the position (safe cards home, cards on lower twins), then tells
// whether it wins, was searched before or cannot be won (both not worth
// searching), or is to be searched now. The walled-in check runs on a new
// position where the move may have walled cards in (ExactMoves::MayWallIn);
// every position searched descends from ones that passed it. Its dearest
// proof, the holders' count, runs on the proof run's start alone, where it
// pays for itself. A card settled may be the one the focus is about, so
// then there is no focus. In draw three what a twin with an earlier waste
// mark has tried counts as tried here too. A position met again is
// searched once more for the moves its new focus allows that no earlier
// visit tried (each move leads to the same position whatever focus it was
// tried under), so it is never searched twice over the same move. Met just
// after a foundation's top came down, a position is searched only as that
// card and the pinned suits allow, and is not kept in the table: nothing
// else leads there (met any other way, the card would have gone home as a
// safe card), and the position before it brings each foundation top down
// once, when the first visit that may tries them. Those positions lead on
// only to ones with fewer cards home, or out of the focus, so the search
// cannot go round among them.
ExactSearch::Visit ExactSearch::Enter(DepthFirst& run, ExactDesk& desk, SearchFocus& focus, bool mayWallIn,
                                      MovesTried& tried) {
    ++budget_.nodes;
    const std::size_t before = run.steps.size();
    rules_.Settle(desk, focus.pinned, run.steps);
    if (run.steps.size() != before) focus = {};
    if (desk.IsDone()) return Visit::Won;
    if (desk.HiddenCards() == 0 && rules_.FinishFaceUp(desk, run.steps)) return Visit::Won;
    if (focus.pile >= 0) return Visit::Open;
    const ExactDesk::Key key = desk.KeyOf(rules_.DrawOne());
    const int talonFocus = rules_.TalonFocus(desk, focus);
    const std::uint16_t now =
        talonFocus >= 0 ? static_cast<std::uint16_t>(1u << key.PileClass(talonFocus) | AllSuits) : AllTried;
    const PositionTable::Marked marked = run.table.Mark(key.position, now);
    if (marked.added == PositionTable::Added::Full) return Visit::Full;
    const std::uint16_t earlier = marked.before | (rules_.DrawOne() ? 0 : CoveredBy(run.table, desk, key));
    if (earlier & AllTried || (now & ~earlier) == 0) return Visit::Seen;
    const bool countHolders = run.frames.empty() && run.shake == 0;
    if (marked.added == PositionTable::Added::New && mayWallIn &&
        BlockCheck::Hopeless(desk, rules_.DrawOne(), countHolders)) {
        run.table.Mark(key.position, AllTried);
        return Visit::Seen;
    }
    tried = TriedOf(earlier, key);
    return Visit::Open;
}

// Draw three: turns lead from a waste mark to the marks three, six, ...
// cards on (the stock's end and, with unlimited recycles, the round beyond
// are one key already), so a position with an earlier mark of the same
// residue can do all this one can, each move ending where this one's would or
// at the twin of it with the earlier mark. What such twins have tried, this
// one need not.
std::uint16_t ExactSearch::CoveredBy(const PositionTable& table, const ExactDesk& desk, const ExactDesk::Key& key) {
    const int mark = desk.WasteMark();
    if (mark == desk.TalonLength() || (desk.RecyclesUnlimited() && mark % 3 == 0)) return 0;
    std::uint16_t covered = 0;
    for (int earlier = mark - 3; earlier >= (desk.RecyclesUnlimited() ? 1 : 0); earlier -= 3) {
        std::uint16_t record = 0;
        if (table.Find(desk.KeyAtMark(key, earlier), record)) covered |= record;
    }
    return covered;
}

bool ExactSearch::OverBudget() {
    const SolveLimits& limits = budget_.limits;
    if (limits.maxNodes && budget_.nodes >= limits.maxNodes) return true;
    if (budget_.nodes % BudgetCheckEvery != 0) return false;
    if (budget_.cancel && budget_.cancel->load(std::memory_order_relaxed)) return true;
    return std::chrono::duration<double>(Clock::now() - budget_.start).count() > limits.maxSeconds;
}

std::size_t ExactSearch::DepthFirst::StackBytes() const {
    return frames.capacity() * sizeof(Frame) + moves.capacity() * sizeof(SearchMove) +
           steps.capacity() * sizeof(CompactMove);
}

// The stacks' vectors grow by doubling between two looks, so the search
// stops once they hold half their budget, which leaves room for that growth.
bool ExactSearch::OverStackBudget() {
    peakStackBytes_ = std::max(peakStackBytes_, proof_.StackBytes() + dive_.StackBytes());
    return peakStackBytes_ * 2 > maxBytes_ / StackShare;
}

void ExactSearch::Widen(std::size_t maxBytes) {
    maxBytes_ = maxBytes;
    proof_.table.Allow(TablesBytes(maxBytes) - DiveBytes(maxBytes));
}

SolveResult ExactSearch::Result() const {
    if (outcome_ == Outcome::Won) return SolveResult::Won;
    return outcome_ == Outcome::Lost ? SolveResult::Lost : SolveResult::Unknown;
}

SolveAnswer ExactSearch::Answer() const {
    SolveAnswer answer;
    answer.result = Result();
    if (answer.result == SolveResult::Won)
        for (const CompactMove& step : last_->steps) answer.line.push_back(step.ToMoveData());
    answer.nodes = budget_.nodes;
    answer.ms = std::chrono::duration<double, std::milli>(Clock::now() - budget_.start).count();
    answer.peakBytes = PeakBytes();
    return answer;
}

std::size_t ExactSearch::PeakBytes() const {
    return proof_.table.PeakBytes() + dive_.table.PeakBytes() +
           std::max(peakStackBytes_, proof_.StackBytes() + dive_.StackBytes());
}
