#pragma once
// The exact solver's search: depth first over the player's moves, best move
// first, with every position searched kept in a table so that none is
// searched twice (cycles included). A position is won when all 52 cards are
// home, or when no card is face down and playing everything home works;
// the search answers lost only after it has searched every position it can
// reach. Budgets are checked as it goes.

#include <chrono>
#include <vector>

#include "exact/ExactDesk.h"
#include "exact/ExactMoves.h"
#include "exact/ExactSolver.h"
#include "exact/MovesTried.h"
#include "exact/PositionTable.h"
#include "exact/SearchBudget.h"
#include "exact/SearchMove.h"

class ExactSearch {
public:
    // The search takes its nodes and time from budget, which may serve other
    // searches of the same solve, and holds at most maxBytes.
    ExactSearch(const SolveRules& rules, SearchBudget& budget, std::size_t maxBytes);
    ExactSearch(const ExactSearch&) = delete;
    ExactSearch& operator=(const ExactSearch&) = delete;
    // Searches from start in rounds until it is won, lost or out of a budget.
    SolveAnswer Run(const ExactDesk& start);

    // The same search a round at a time, for a driver that runs searches side
    // by side: Open, then Round while it is not Settled.
    void Open(const ExactDesk& start);
    // The proof run searches on for allowance nodes, then dives from the
    // start take their share of them.
    void Round(std::uint64_t allowance);
    bool Settled() const { return outcome_ != Outcome::Paused; }
    // Won or lost once Settled with an answer; unknown before or without one.
    SolveResult Result() const;
    // The result with the winning line when won, and the figures of the
    // whole solve so far (its nodes and time) and of this search's memory.
    SolveAnswer Answer() const;
    std::size_t PeakBytes() const;
    // Lets the search hold up to maxBytes from now on.
    void Widen(std::size_t maxBytes);

    static constexpr std::uint64_t FirstAllowance = 2'000;  // nodes of the first round and of every dive
    static constexpr std::uint64_t MostDoublings = 40;      // past any budget

private:
    using Clock = std::chrono::steady_clock;
    // One position on the current line, with its untried moves moves[next, end);
    // a child's moves follow its parent's end.
    struct Frame {
        ExactDesk desk;
        SearchFocus focus;  // what the move to it left for the next one
        std::size_t next;
        std::size_t end;
        std::size_t stepsEnd;  // the line's length up to this position
    };
    // One depth-first run, which may pause and go on later: the positions it
    // has met, its line of positions with their untried moves, and the line's
    // steps from the start to the newest position.
    struct DepthFirst {
        explicit DepthFirst(std::size_t tableBytes) : table(tableBytes) {}
        PositionTable table;
        std::vector<Frame> frames;
        std::vector<SearchMove> moves;
        std::vector<CompactMove> steps;
        std::uint64_t shake = 0;  // 0 keeps the moves' own order; any other shakes it its own way
        std::size_t StackBytes() const;
    };
    enum class Visit { Open, Won, Seen, Full };
    enum class Outcome { Won, Lost, Unknown, Paused, Full };  // Full: the run's table has no room left
    static constexpr std::uint64_t DiveShare = 2;  // the dives of a round have its nodes / DiveShare, up to
    static constexpr std::uint64_t MostDives = 32;  // dives a round

    // Starts run afresh from start; Paused when there is more to search.
    Outcome Begin(const ExactDesk& start, std::uint64_t shake, DepthFirst& run);
    // Searches on for at most allowance nodes; Lost once it has searched everything.
    Outcome Continue(DepthFirst& run, std::uint64_t allowance);
    // focus: what the move to the position left (see ExactMoves::FocusAfter);
    // mayWallIn: the walled-in check is worth running; tried: what earlier
    // visits of an Open position have tried.
    Visit Enter(DepthFirst& run, ExactDesk& desk, SearchFocus& focus, bool mayWallIn, MovesTried& tried);
    // Draw three: the records of the positions that differ from desk only in
    // an earlier waste mark its turns lead to (see the definition).
    static std::uint16_t CoveredBy(const PositionTable& table, const ExactDesk& desk, const ExactDesk::Key& key);
    bool OverBudget();
    bool OverStackBudget();

    ExactMoves rules_;
    SearchBudget& budget_;
    std::size_t maxBytes_;
    ExactDesk start_;
    DepthFirst proof_;
    DepthFirst dive_;
    Outcome outcome_ = Outcome::Paused;
    const DepthFirst* last_ = &proof_;  // the run that searched last, whose line wins when won
    std::uint64_t dives_ = 0;
    std::size_t peakStackBytes_ = 0;
};
