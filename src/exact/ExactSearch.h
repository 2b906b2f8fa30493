#pragma once
// The exact solver's search: depth first over the player's moves, best move
// first, with every position searched kept in a table so that none is
// searched twice (cycles included). A position is won when all 52 cards are
// home, or when no card is face down and playing everything home works;
// the search answers lost only after it has searched every position it can
// reach. Budgets are checked as it goes.

#include <atomic>
#include <chrono>
#include <vector>

#include "exact/ExactDesk.h"
#include "exact/ExactMoves.h"
#include "exact/ExactSolver.h"
#include "exact/PositionTable.h"
#include "exact/SearchMove.h"

class ExactSearch {
public:
    ExactSearch(const SolveRules& rules, const SolveLimits& limits, const std::atomic<bool>* cancel);
    SolveAnswer Run(const ExactDesk& start);

private:
    using Clock = std::chrono::steady_clock;
    // One position on the current line, with its untried moves moves_[next, end);
    // a child's moves follow its parent's end.
    struct Frame {
        ExactDesk desk;
        std::size_t next;
        std::size_t end;
        std::size_t stepsEnd;  // the line's length up to this position
    };
    enum class Visit { Open, Won, Seen, Full };
    enum class Outcome { Won, Lost, Unknown, Restart };
    static constexpr std::uint64_t FirstAllowance = 2'000;  // nodes of the first run and of every dive
    static constexpr std::uint64_t MostDoublings = 40;      // past any budget
    static constexpr std::size_t DiveTableBytes = 1u << 20;  // far more than a dive's positions

    // One depth-first run of at most allowance nodes, its positions kept in
    // table; shake 0 keeps the moves' own order, an even one shakes it
    // mildly, an odd one widely.
    Outcome Attempt(const ExactDesk& start, std::uint64_t shake, std::uint64_t allowance, PositionTable& table);

    // focus: what the next move must involve (see ExactMoves::FocusAfter);
    // mayWallIn: the walled-in check is worth running.
    Visit Enter(ExactDesk& desk, SearchFocus& focus, bool mayWallIn);
    bool OverBudget();
    SolveAnswer Answer(SolveResult result);
    std::size_t StackBytes() const;

    ExactMoves rules_;
    SolveLimits limits_;
    const std::atomic<bool>* cancel_;
    Clock::time_point start_;
    PositionTable proofTable_;
    PositionTable diveTable_;
    PositionTable* table_ = &proofTable_;  // the one the current run keeps its positions in
    std::vector<Frame> frames_;
    std::vector<SearchMove> moves_;
    std::vector<CompactMove> steps_;  // the line from the start to the newest position
    std::uint64_t nodes_ = 0;
    std::size_t peakStackBytes_ = 0;
};
