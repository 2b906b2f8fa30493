#pragma once
// The exact solver on a worker thread of its own, for the game. One job at a
// time: a new job cancels the one running and replaces one not yet started,
// and only the newest job's answer is kept. The frame loop submits and takes
// answers; it never waits for the solver, which tells it an answer is ready
// through the answer hook (called on the worker thread, so it must be safe to
// call from there: the engine's WakeFromAnyThread is). Destroying the worker
// cancels the running job and joins the thread.
//
// Where the platform runs no threads (the browser build), Available() is
// false and nothing is ever solved.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "exact/ExactSolver.h"

struct ExactJob {
    DeskData desk;
    SolveRules rules;
    SolveLimits limits;
    int tag = 0;  // the caller's name for the job, given back with its answer
};

struct ExactResult {
    int tag = 0;
    SolveAnswer answer;
};

class ExactWorker {
public:
    ExactWorker() = default;
    ~ExactWorker();
    ExactWorker(const ExactWorker&) = delete;
    ExactWorker& operator=(const ExactWorker&) = delete;

    static bool Available();
    // Called on the worker thread each time an answer waits to be taken.
    void SetAnswerHook(std::function<void()> hook);
    void Submit(ExactJob job);
    // Drops the job waiting, cancels the running one and forgets an answer not taken.
    void Cancel();
    // The newest job's answer, once; nothing while it runs.
    std::optional<ExactResult> Take();
    // A job waits or runs, or its answer waits to be taken.
    bool Busy() const;

private:
    void Loop();

    mutable std::mutex mutex_;  // guards everything below but the thread and the cancel flag
    std::condition_variable wake_;
    std::optional<ExactJob> pending_;
    std::optional<ExactResult> answer_;
    std::function<void()> answerHook_;
    bool running_ = false;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};
