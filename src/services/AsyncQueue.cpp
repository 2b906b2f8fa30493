/*
 * Keeps tasks in a vector for scanning and in a map for lookup by id, with both holding shared
 * ownership. Scheduling stamps a due time from the clock, and a pass then takes each due task
 * through Step, which drops it, leaves it held, or reschedules and runs it. The mutex is not
 * recursive, so the Locked helpers expect it held, and conditions and callbacks run without it
 * because they may call back into the queue.
 */
#include "services/AsyncQueue.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

AsyncQueue::~AsyncQueue() {
    // Callers may keep a Task longer than the queue; clearing the link stops SetId and Delay from
    // reaching a destroyed queue.
    for (auto& task : _queue) task->queue_ = nullptr;
}

AsyncQueue::Task AsyncQueue::Call(std::function<void()> action, float delay, const std::string& id) {
    return Wait(nullptr, std::move(action), delay, id);
}

AsyncQueue::Task AsyncQueue::Wait(std::function<bool()> waitFunc, std::function<void()> action,
                                  float delay, const std::string& id) {
    auto task = std::make_shared<AsyncCallback>();
    task->callback = std::move(action);
    task->WaitFunc = std::move(waitFunc);
    task->id = id;
    task->time = realTime_ + delay;
    return Schedule(std::move(task));
}

AsyncQueue::Task AsyncQueue::Schedule(Task task) {
    std::lock_guard lock(_locker);
    if (!task->id.empty()) {
        auto pending = _idMap.find(task->id);
        // The map still owns the old task during the removal, and the next line overwrites its
        // entry.
        if (pending != _idMap.end()) RemoveLocked(*pending->second);
        _idMap[task->id] = task;
    }
    task->queue_ = this;
    _queue.push_back(task);
    return task;
}

void AsyncQueue::Kill(const std::string& id) {
    if (id.empty()) {
        Log::Warning("Kill Error - TankId should not be null or empty");
        return;
    }
    std::lock_guard lock(_locker);
    auto found = _idMap.find(id);
    if (found == _idMap.end()) return;
    // Holds the task alive: erasing both the map entry and the queue entry could otherwise free it
    // before RemoveLocked is done.
    Task task = found->second;
    _idMap.erase(found);
    RemoveLocked(*task);
}

void AsyncQueue::KillGroup(const std::string& group) {
    std::lock_guard lock(_locker);
    // Runs backwards because each removal shifts the later elements down.
    for (auto i = _queue.size(); i-- > 0;) {
        if (_queue[i]->group != group) continue;
        Task task = _queue[i];
        UnmapLocked(*task);
        RemoveLocked(*task);
    }
}

AsyncQueue::Task AsyncQueue::GetById(const std::string& id) {
    if (id.empty()) {
        Log::Warning("GetById Error - TankId should not be null or empty");
        return nullptr;
    }
    std::lock_guard lock(_locker);
    auto found = _idMap.find(id);
    return found == _idMap.end() ? nullptr : found->second;
}

std::size_t AsyncQueue::Count() {
    std::lock_guard lock(_locker);
    return _queue.size();
}

double AsyncQueue::NextDue() const {
    std::lock_guard lock(_locker);
    double due = std::numeric_limits<double>::infinity();
    for (const auto& task : _queue) due = std::min(due, task->time);
    return due;
}

// The scan walks a copy of the queue so that callbacks may schedule and kill
// tasks: a task added meanwhile is not in the copy, and a task dropped meanwhile
// is no longer queued and is passed over.
void AsyncQueue::Pass(double clock) {
    realTime_ = clock;
    std::vector<Task> snapshot;
    {
        std::lock_guard lock(_locker);
        snapshot = _queue;
    }
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // The due time is read afresh, so a Delay made by an earlier callback in this pass already
        // counts.
        if ((*it)->queue_ != this || (*it)->time > realTime_) continue;
        current_ = it->get();
        Step(*it);
    }
    current_ = nullptr;
}

void AsyncQueue::Step(const Task& task) {
    if (!task->isAlive()) {
        // Marks a task that ran out of repeats as stopped too, so a later Repeat on a kept Task
        // cannot make it alive again.
        task->isDie = true;
        std::lock_guard lock(_locker);
        UnmapLocked(*task);
        RemoveLocked(*task);
        return;
    }
    if (IsWaiting(*task)) return;
    // The condition gates only the first run; repeats follow the due time alone.
    task->WaitFunc = nullptr;
    --task->repeatCount;
    // With Repeat(2, 1), due at 115 and run at 115.2, the next due time is 116.2, or 116 with
    // speedUp. repeatCount goes 2, 1, 0, -1 over three runs. Updating before Invoke lets the
    // callback's own Delay, Repeat or Stop stand.
    task->time = (task->speedUp ? task->time : realTime_) + task->repeatDelay;
    Invoke(*task);
}

// A condition that throws would end every later pass, so it stops its task instead.
bool AsyncQueue::IsWaiting(AsyncCallback& task) {
    try {
        return task.isWaiting();
    } catch (const std::exception& e) {
        Log::Error(std::string("Asycn callback exception: ") + e.what());
    } catch (...) {
        Log::Error("Asycn callback exception: unknown exception");
    }
    task.isDie = true;
    // Reported as waiting so that Step doesn't run it; the due time is unchanged, so the next pass
    // finds it dead and drops it.
    return true;
}

void AsyncQueue::Invoke(AsyncCallback& task) {
    if (!task.callback) return;
    // A copy, so that a callback that replaces its task's callback keeps running.
    auto callback = task.callback;
    try {
        // An exception ends only this run; the repeats left still come.
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Asycn callback exception: ") + e.what());
    } catch (...) {
        Log::Error("Asycn callback exception: unknown exception");
    }
}

void AsyncQueue::ReRegister(AsyncCallback& task, const std::string& newId) {
    std::lock_guard lock(_locker);
    // The map needs the owning pointer, which only the queue's entry can supply here. A task
    // already registered under newId loses its entry but stays queued, unlike in Schedule.
    auto self = std::find_if(_queue.begin(), _queue.end(), [&](const Task& t) { return t.get() == &task; });
    // Must come before the id changes, since the old entry is looked up by it.
    UnmapLocked(task);
    task.id = newId;
    if (!newId.empty() && self != _queue.end()) _idMap[newId] = *self;
}

void AsyncQueue::RemoveLocked(AsyncCallback& task) {
    // Unlinked before the erase, which may release the last owner unless the caller holds one.
    task.queue_ = nullptr;
    std::erase_if(_queue, [&](const Task& t) { return t.get() == &task; });
}

// Only the task's own entry: another task may have taken over its id since.
void AsyncQueue::UnmapLocked(const AsyncCallback& task) {
    if (task.id.empty()) return;
    auto found = _idMap.find(task.id);
    if (found != _idMap.end() && found->second.get() == &task) _idMap.erase(found);
}
