#pragma once
// Keeps the running routines and resumes them from the frame loop. One per
// engine; game code uses Component::StartRoutine and the waits of Routine.h.
//
// A task is a started top-level routine with its owner (null for routines
// that belong to no component); child routines run inside their parent's
// task. Stopping a task destroys its coroutine frames; a routine that stops
// itself is destroyed when it next suspends.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class Component;

class RoutineTask {
public:
    std::uint64_t id = 0;
    Routine root;
    const Component* owner = nullptr;
    int running = 0;
    bool stopRequested = false;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The runner of the current engine, or null when there is none.
    static RoutineRunner* Current();

    RoutineHandle Start(Routine routine, const Component* owner);
    void Stop(RoutineHandle routine);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle routine) const;
    size_t TaskCount() const { return tasks_.size(); }

    // Frame loop: note the frame that begins, so that a wait parked during its
    // input, starts or updates resumes in a later frame, never in this one.
    void BeginFrame(std::uint64_t frame) { frame_ = frame; }
    // Resume the routines whose waits are over; while a routine sets a signal
    // (Signalled), the waits that may end in the same frame are checked again.
    void ResumeFrame(std::uint64_t frame);
    void ResumeEndOfFrame();
    // The earliest wake of the parked routines (Never when none waits).
    WaitWake NextWake() const;

    // Awaiters and routine frames.
    void Park(Routine::Handle routine, const RoutineWait* wait);
    void Unpark(Routine::Handle routine);
    // A signal was set: its waiters resume in this frame's routine pass.
    void Signalled() { signalled_ = true; }

private:
    struct Parked {
        Routine::Handle routine;
        const RoutineWait* wait = nullptr;
        std::uint64_t frame = 0;
    };

    void Resume(Routine::Handle routine);
    // One walk over the parked waits; sameFrameOnly checks only those that may
    // end in the frame they were parked in.
    void ResumeReady(std::uint64_t frame, bool sameFrameOnly);
    void Finish(RoutineTask* task);
    void Destroy(RoutineTask* task);
    RoutineTask* Find(std::uint64_t id) const;
    static void Compact(std::vector<Parked>& list);

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<Parked> parked_;
    std::vector<Parked> parkedAtEnd_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    bool signalled_ = false;
};
