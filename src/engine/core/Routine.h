#pragma once
// Routines: C++20 coroutines resumed by the frame loop, for anything that
// takes time.
//
//     Routine Flip(Card* card) {
//         co_await NextFrame();                 // the next frame
//         co_await Seconds(0.5);                // game time
//         co_await RealSeconds(1);              // real time
//         co_await Until(cond);                 // each frame until cond() holds
//         co_await ForTween(tween);             // until the tween ends
//         co_await Other();                     // another routine, to its end
//         co_await EndOfFrame();                // after this frame's drawing
//     }
//     RoutineHandle h = component->StartRoutine(Flip(card));
//
// A started routine runs at once up to its first wait. Waits are checked
// once per frame, after the updates; a routine awaited by another continues
// its parent in the same pass when it ends. Seconds(t) started in frame n
// resumes in the first frame whose game time is at least t later (t = 0.5 at
// 60 frames per second: 30 frames later). Until() whose condition already
// holds does not wait. An exception escaping a routine is logged and ends it.
//
// g++ 12: give every awaiter a user-written constructor, capture only by
// reference in lambdas written inside co_await, and name a lambda with
// non-trivial captures before awaiting it: auto cond = [p]{...}; co_await Until(cond);

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/TweenHandle.h"

class RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        explicit ChildAwaiter(Handle child) : child(child) {}
        bool await_ready() const { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const {}
        Handle child;
    };
    ChildAwaiter operator co_await() { return ChildAwaiter(handle_); }

private:
    Handle handle_;
};

// What a started routine is known by; a default handle is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// --- Waits -------------------------------------------------------------------
// When a parked wait may next be ready, so that a loop with nothing else to do
// can sleep until then: a game-time or a real-time deadline, whichever comes
// first, or the next frame when the wait must be checked every frame.
struct WaitWake {
    static constexpr double Never = std::numeric_limits<double>::infinity();
    double gameTime = Never;
    double realTime = Never;
    static WaitWake NextFrame() { return {-Never, -Never}; }
    bool IsNextFrame() const { return gameTime == -Never || realTime == -Never; }
};

// Each wait is an awaiter parked with the routine runner until Ready().
class RoutineWait {
public:
    virtual ~RoutineWait() = default;
    virtual bool Ready() const = 0;
    virtual bool AtEndOfFrame() const { return false; }
    // Whether it may resume in the frame it began waiting in: a signal set
    // later in that frame (Latch). Other waits end in a later frame at the earliest.
    virtual bool SameFrame() const { return false; }
    // Checked every frame unless a wait knows better.
    virtual WaitWake Wake() const { return WaitWake::NextFrame(); }
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const {}

protected:
    RoutineWait() = default;
};

class NextFrame : public RoutineWait {
public:
    NextFrame() = default;
    bool Ready() const override { return true; }
};

class EndOfFrame : public RoutineWait {
public:
    EndOfFrame() = default;
    bool Ready() const override { return true; }
    bool AtEndOfFrame() const override { return true; }
};

class Seconds : public RoutineWait {
public:
    explicit Seconds(double seconds);
    bool Ready() const override;
    WaitWake Wake() const override { return {until_, WaitWake::Never}; }

private:
    double until_;
};

class RealSeconds : public RoutineWait {
public:
    explicit RealSeconds(double seconds);
    bool Ready() const override;
    WaitWake Wake() const override { return {WaitWake::Never, until_}; }

private:
    double until_;
};

class Until : public RoutineWait {
public:
    explicit Until(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    bool Ready() const override { return condition_(); }

private:
    std::function<bool()> condition_;
};

class ForTween : public RoutineWait {
public:
    explicit ForTween(TweenHandle tween) : tween_(std::move(tween)) {}
    bool await_ready() const { return !tween_.IsActive(); }
    bool Ready() const override { return !tween_.IsActive(); }
    // A running tween keeps frames coming; the frame it ends in finds this ready.
    WaitWake Wake() const override { return {}; }

private:
    TweenHandle tween_;
};
