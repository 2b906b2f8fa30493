#pragma once
// The exact solver against the reference search on one desk under one mode's
// rules: it must never call lost a desk the reference wins, nor win one the
// reference has searched through, and every line either returns must replay
// with moves a player has (LineReplay, Strictness::Legal).

#include <cstdint>
#include <string>

#include "exact/ExactSolver.h"
#include "exact/ReferenceSolver.h"
#include "model/DeskData.h"

struct CheckVerdict {
    SolveResult reference = SolveResult::Unknown;
    SolveResult solver = SolveResult::Unknown;  // unknown too when the reference's budget ran out first
    std::size_t positions = 0;                  // the reference's
    std::uint64_t nodes = 0;                    // the solver's
    std::string fault;                          // "" when they agree, or one of them could not tell
};

class ReferenceCheck {
public:
    // The solver runs only when the reference answers.
    static CheckVerdict Compare(const DeskData& desk, const SolveRules& rules, const ReferenceLimits& reference,
                                const SolveLimits& solver);
    // "draw one", "Vegas draw three after 1 recycle", ...
    static std::string ModeName(const SolveRules& rules);
    // The desk as the arguments of the tests' DeskFrom, for a fixture.
    static std::string Literal(const DeskData& desk);
};
