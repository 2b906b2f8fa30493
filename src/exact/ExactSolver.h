#pragma once
// The exact solver: from any desk, the draw setting and the mode's stock rules
// it answers won (with a winning line), lost (no line of the player's moves
// wins) or unknown (a budget ran out or it was cancelled). It keeps no state
// between calls, so solves may run on any threads at once.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/DeskData.h"
#include "model/MoveData.h"

enum class SolveResult { Won, Lost, Unknown };

struct SolveLimits {
    double maxSeconds = 2.0;
    std::size_t maxBytes = 64u << 20;  // memory of the search: its table of positions and its stack
    std::uint64_t maxNodes = 0;        // positions searched; 0: none
};

struct SolveRules {
    bool drawOne = true;
    // Vegas: draw one never recycles, draw three recycles twice (3 passes) as the game does.
    bool vegas = false;
    // Recycles the game has already made; they count against the Vegas limit.
    int recyclesDone = 0;
};

struct SolveAnswer {
    SolveResult result = SolveResult::Unknown;
    // Only when won: the moves and stock turns (MoveData::StockTurn, recycles
    // included) in playing order, in the form of a catalogue's winning line; it
    // replays with GamePlayTool::ApplyMove and RollStock to all 52 cards on the
    // foundations.
    std::vector<MoveData> line;
    std::uint64_t nodes = 0;    // positions searched
    double ms = 0;              // time taken
    std::size_t peakBytes = 0;  // most memory held at once by the table and the search stack
};

// cancel, when given, is read now and then; once true the answer is unknown.
// A desk SolveDeskFault refuses answers unknown at once.
SolveAnswer SolveDesk(const DeskData& desk, const SolveRules& rules, const SolveLimits& limits = {},
                      const std::atomic<bool>* cancel = nullptr);

// Why the desk cannot be solved (it breaks the table's invariants), or "" when it can.
std::string SolveDeskFault(const DeskData& desk);
