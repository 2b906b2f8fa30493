/*
 * Drives started routines through their waits. Start runs a routine to its first wait, the awaiter
 * parks it, and the frame passes take parked entries out and resume them until the root routine
 * ends and its task is destroyed. Destroying a frame calls back into Unpark, possibly during a
 * walk, so entries are blanked in place and compacted after the walk. A task whose code is
 * executing is only flagged, and is destroyed once its running count falls back to 0.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Engine.h"

RoutineRunner* RoutineRunner::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Routines() : nullptr;
}

RoutineRunner::~RoutineRunner() {
    // Frames unpark themselves while being destroyed; drop the lists first.
    parked_.clear();
    parkedAtEnd_.clear();
    // Moved out first, so that code run by a dying frame finds an empty tasks_ and not a
    // half-cleared one.
    auto tasks = std::move(tasks_);
    tasks.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine, const Component* owner) {
    if (routine.Done()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = std::move(routine);
    RoutineTask* raw = task.get();
    // Release is how a Routine gives out its handle; wrapping it again two lines down keeps root
    // the owner of the frame.
    Routine::Handle handle = raw->root.Release();
    handle.promise().task = raw;
    raw->root = Routine(handle);
    tasks_.push_back(std::move(task));
    // Copied because Resume destroys the task when the routine ends without waiting; the returned
    // handle then simply matches no task.
    const std::uint64_t id = raw->id;
    Resume(handle);
    return {id};
}

RoutineTask* RoutineRunner::Find(std::uint64_t id) const {
    for (const auto& task : tasks_)
        if (task->id == id) return task.get();
    return nullptr;
}

// Ids count upwards and are not reused, so an old handle is just not found. A routine asked to
// stop counts as ended even while it finishes its current step.
bool RoutineRunner::IsRunning(RoutineHandle routine) const {
    const RoutineTask* task = routine ? Find(routine.id) : nullptr;
    return task && !task->stopRequested;
}

void RoutineRunner::Stop(RoutineHandle routine) {
    if (RoutineTask* task = routine ? Find(routine.id) : nullptr) Destroy(task);
}

void RoutineRunner::StopAll(const Component* owner) {
    // Ids are collected first because Stop erases from tasks_. One that has gone by its turn is
    // not found and is skipped.
    std::vector<std::uint64_t> ids;
    for (const auto& task : tasks_)
        if (task->owner == owner) ids.push_back(task->id);
    for (std::uint64_t id : ids) Stop({id});
}

void RoutineRunner::Destroy(RoutineTask* task) {
    // A coroutine frame cannot be destroyed while it executes; Resume calls Destroy again when
    // running is back to 0.
    if (task->running > 0) {
        task->stopRequested = true;
        return;
    }
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [task](const auto& t) { return t.get() == task; });
    if (it == tasks_.end()) return;
    // Held until the function returns, so the frame's destructors run after tasks_ has been put in
    // order.
    std::unique_ptr<RoutineTask> doomed = std::move(*it);
    tasks_.erase(it);
}

void RoutineRunner::Finish(RoutineTask* task) {
    task->stopRequested = true;
    Destroy(task);
}

// Resumes routine and, each time a child ends, its parent, in a loop rather
// than by nested resumption so that long chains do not grow the stack.
void RoutineRunner::Resume(Routine::Handle routine) {
    RoutineTask* task = routine.promise().task;
    ++task->running;
    Routine::Handle current = routine;
    while (!task->stopRequested) {
        current.resume();
        // Not done means it suspended again, itself or in a child it awaits, and a parked entry
        // will bring it back.
        if (!current.done()) break;
        // The final suspend keeps the ended child's frame alive, so its promise can still be read.
        // If A awaits B and B awaits C, the end of C resumes B here, and the end of B resumes A.
        Routine::Handle parent = current.promise().parent;
        if (!parent) {
            task->stopRequested = true;
            break;
        }
        current = parent;
    }
    --task->running;
    if (task->stopRequested && task->running == 0) Destroy(task);
}

void RoutineRunner::Park(Routine::Handle routine, const RoutineWait* wait) {
    Parked entry{routine, wait, frame_};
    (wait->AtEndOfFrame() ? parkedAtEnd_ : parked_).push_back(entry);
}

void RoutineRunner::Unpark(Routine::Handle routine) {
    // Blanked, not erased: this can run inside a walk that goes by index.
    for (auto* list : {&parked_, &parkedAtEnd_})
        for (Parked& entry : *list)
            if (entry.routine == routine) entry.routine = {};
}

void RoutineRunner::Compact(std::vector<Parked>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Parked& p) { return !p.routine; }), list.end());
}

void RoutineRunner::ResumeFrame(std::uint64_t frame) {
    frame_ = frame;
    signalled_ = false;
    ResumeReady(frame, false);
    // A signal set during the walk releases its waiters in this pass, also
    // those parked after the walk passed them (each latch sets once, so this ends).
    while (signalled_) {
        signalled_ = false;
        ResumeReady(frame, true);
    }
    Compact(parked_);
}

void RoutineRunner::ResumeReady(std::uint64_t frame, bool sameFrameOnly) {
    // Entries parked during the walk land beyond count and are left for a later one. Each entry is
    // copied because such a push may reallocate the list.
    const size_t count = parked_.size();
    for (size_t i = 0; i < count; ++i) {
        Parked entry = parked_[i];
        if (!entry.routine) continue;
        // A wait parked in frame 7 carries 7, so it is first checked in frame 8, unless it allows
        // the same frame.
        const bool mayEndNow = entry.wait->SameFrame() || (!sameFrameOnly && entry.frame < frame);
        if (!mayEndNow || !entry.wait->Ready()) continue;
        // Blanked before resuming, because the routine may park again at once and the old entry
        // would resume it a second time.
        parked_[i].routine = {};
        Resume(entry.routine);
    }
}

void RoutineRunner::ResumeEndOfFrame() {
    // A routine that awaits EndOfFrame again while being resumed is appended beyond count and so
    // waits for the next frame.
    const size_t count = parkedAtEnd_.size();
    for (size_t i = 0; i < count; ++i) {
        Parked entry = parkedAtEnd_[i];
        if (!entry.routine) continue;
        parkedAtEnd_[i].routine = {};
        Resume(entry.routine);
    }
    Compact(parkedAtEnd_);
}

// Game and real deadlines are kept as separate minimums: game waits until 5 and 3 and a real one
// until 9 give {3, 9}. A wait checked every frame settles the answer before its Ready is called.
WaitWake RoutineRunner::NextWake() const {
    if (!parkedAtEnd_.empty()) return WaitWake::NextFrame();
    WaitWake earliest;
    for (const Parked& entry : parked_) {
        if (!entry.routine) continue;
        WaitWake wake = entry.wait->Wake();
        // A deadline or an outside event may already have made the wait ready.
        if (wake.IsNextFrame() || entry.wait->Ready()) return WaitWake::NextFrame();
        earliest.gameTime = std::min(earliest.gameTime, wake.gameTime);
        earliest.realTime = std::min(earliest.realTime, wake.realTime);
    }
    return earliest;
}
