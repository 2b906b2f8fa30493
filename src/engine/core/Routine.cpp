/*
 * Carries a coroutine frame from creation to destruction: the Routine that holds the handle
 * destroys the frame, and a routine awaited by another runs inside the same task. Timed waits fix
 * their deadline when constructed, not when awaited.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Takes the present frame and destroys it at the end of this block, once handle_ already
        // holds the new one.
        Routine old(std::move(*this));
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (!handle_) return;
    // The parked entry holds this handle and a pointer to the wait being awaited, so it must go
    // before the frame does.
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->Unpark(handle_);
    handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // Set before the child runs: a routine it awaits in turn copies task from it, and the runner
    // resumes a parked child through it.
    child.promise().task = parent.promise().task;
    child.promise().parent = parent;
    child.resume();
    // False when the child ended without waiting: the parent then carries on at once instead of
    // suspending.
    return !child.done();
}

void RoutineWait::await_suspend(Routine::Handle routine) {
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->Park(routine, this);
}

Seconds::Seconds(double seconds) : until_(Time::TimeSinceStart() + seconds) {}

// The epsilon absorbs the rounding of summed frame times (30 x 1/60 = 0.5).
bool Seconds::Ready() const { return Time::TimeSinceStart() >= until_ - 1e-6; }

RealSeconds::RealSeconds(double seconds) : until_(Time::RealTimeSinceStart() + seconds) {}

bool RealSeconds::Ready() const { return Time::RealTimeSinceStart() >= until_ - 1e-6; }
