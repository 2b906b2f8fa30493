#pragma once
// The scheduler's queue of tasks and its pass, driven by a clock in seconds.
// The Async component runs one pass per frame with the real time since start;
// tests drive a queue directly with chosen times.
//
// A pass scans the tasks from the newest to the oldest. A due task that has
// finished (stopped, or no runs left) is dropped; a due task whose condition is
// still false is skipped; any other due task is rescheduled (repeatCount - 1,
// next due time = clock, or its previous due time with speedUp, + repeatDelay)
// and then run. So among tasks due together the newest runs first, a task added
// during a pass waits for the next pass, and a task run for the last time is
// dropped at the pass after it ran.
//
// Scheduling under an id that is pending replaces the pending task. Every change
// of the queue or the id map holds the lock; callbacks run without it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/AsyncCallback.h"

class AsyncQueue {
public:
    using Task = std::shared_ptr<AsyncCallback>;

    AsyncQueue() = default;
    ~AsyncQueue();
    AsyncQueue(const AsyncQueue&) = delete;
    AsyncQueue& operator=(const AsyncQueue&) = delete;

    // Schedules action once, delay seconds from the clock's current value.
    Task Call(std::function<void()> action, float delay = 0, const std::string& id = {});
    // As Call, held back while waitFunc returns false.
    Task Wait(std::function<bool()> waitFunc, std::function<void()> action, float delay = 0,
              const std::string& id = {});
    void Kill(const std::string& id);
    void KillGroup(const std::string& group);
    Task GetById(const std::string& id);

    // One pass at the given clock value (seconds).
    void Pass(double clock);

    double realTime() const { return realTime_; }
    void SetRealTime(double clock) { realTime_ = clock; }
    // The task being processed during a pass, else null.
    const AsyncCallback* current() const { return current_; }
    std::size_t Count();
    // The earliest due time of the queued tasks (infinity when none is queued).
    double NextDue() const;

private:
    friend class AsyncCallback;

    Task Schedule(Task task);
    void Step(const Task& task);
    bool IsWaiting(AsyncCallback& task);
    void Invoke(AsyncCallback& task);
    void ReRegister(AsyncCallback& task, const std::string& newId);
    // Both need the lock held.
    void RemoveLocked(AsyncCallback& task);
    void UnmapLocked(const AsyncCallback& task);

    mutable std::mutex _locker;
    std::vector<Task> _queue;  // in the order added
    std::unordered_map<std::string, Task> _idMap;
    double realTime_ = 0;
    AsyncCallback* current_ = nullptr;
};
