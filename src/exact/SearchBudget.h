#pragma once
// What the searches of one solve share: its budgets of time and nodes, its
// cancel flag, when it began and the nodes all its searches have searched.
// The solve's answer is unknown once any of them runs out.

#include <atomic>
#include <chrono>
#include <cstdint>

#include "exact/ExactSolver.h"

struct SearchBudget {
    SolveLimits limits;
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::uint64_t nodes = 0;
};
