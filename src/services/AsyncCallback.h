#pragma once
// One task of the scheduler: a parameterless callback run on the frame loop once
// its due time has come, optionally held back by a condition and repeated.
//
//     Async::Call(Retry, 15.0f)->Repeat(2, 1.0f).SetGroup("ads");
//
// The settings return the task so that calls chain. A task belongs to at most one
// queue; once the queue has dropped it, the settings only change the task itself.

#include <any>
#include <functional>
#include <optional>
#include <string>

class AsyncQueue;

class AsyncCallback {
public:
    bool isDie = false;              // stopped; dropped at the next pass that finds it due
    std::any data;                   // free slot for the caller
    std::function<void()> callback;  // the work; may be empty
    std::function<bool()> WaitFunc;  // holds the task while it returns false; cleared once true
    std::string id;                  // key in the queue's id map, empty for none
    std::string group;
    int repeatCount = 0;             // further runs after the next one
    float repeatDelay = 0;           // seconds between runs
    double time = 0;                 // due time on the scheduler's clock, in seconds
    bool speedUp = false;            // the next due time counts from the previous one, not from now

    bool isAlive() const { return !isDie && repeatCount >= 0; }
    bool isWaiting() const { return WaitFunc && !WaitFunc(); }

    // Registers the task under newId in its queue's id map (replacing whatever
    // was registered there) and drops the entry of its old id.
    AsyncCallback& SetId(const std::string& newId);
    AsyncCallback& SetGroup(const std::string& name);
    // Due time = (add ? the scheduler's clock : the current due time) + delay.
    AsyncCallback& Delay(float delay, bool add = false);
    AsyncCallback& Repeat(int count, std::optional<float> interval = std::nullopt);
    AsyncCallback& Stop();
    AsyncCallback& AllowSpeedUp(bool value);

    // True while the task is in a queue.
    bool IsQueued() const { return queue_ != nullptr; }

private:
    friend class AsyncQueue;
    AsyncQueue* queue_ = nullptr;
};
