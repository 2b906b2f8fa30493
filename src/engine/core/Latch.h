#pragma once
// A one-shot completion that routines await instead of polling a flag every
// frame: set once, it stays set, and it reads as a bool.
//
//     Latch loaded;
//     co_await loaded.Wait();   // does not wait when already set
//     loaded.Set();             // elsewhere, on the main thread
//
// A routine waiting on it resumes in the routine pass of the frame it is set
// in, even one that began waiting in that same pass (a routine setting it
// resumes the waiters before the pass ends), where Until() would cost a frame
// each side. While it is unset, the frame loop may sleep: nothing polls it.
// Waiters share its state, so a latch that goes away leaves them waiting,
// never dangling.

#include <memory>

#include "engine/core/Routine.h"

class Latch {
public:
    Latch() : set_(std::make_shared<bool>(false)) {}
    Latch(const Latch&) = delete;
    Latch& operator=(const Latch&) = delete;

    bool IsSet() const { return *set_; }
    explicit operator bool() const { return *set_; }
    void Set();

    class Waiter : public RoutineWait {
    public:
        explicit Waiter(std::shared_ptr<const bool> set) : set_(std::move(set)) {}
        bool await_ready() const { return *set_; }
        bool Ready() const override { return *set_; }
        bool SameFrame() const override { return true; }
        WaitWake Wake() const override { return *set_ ? WaitWake::NextFrame() : WaitWake{}; }

    private:
        std::shared_ptr<const bool> set_;
    };
    Waiter Wait() const { return Waiter(set_); }

private:
    std::shared_ptr<bool> set_;
};
