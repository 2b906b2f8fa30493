#pragma once
// The scheduler: runs parameterless callbacks on the frame loop after a delay
// in real seconds, optionally repeated, held back by a condition, and known by
// an id or a group name.
//
//     Async::Call([this] { LoadInterstitial(); }, 15.0f);
//     Async::Call(Show, 0.6f, "interstitial")->Repeat(2, 1.0f);
//     Async::Kill("interstitial");
//
// The work happens on a host object "~vantis", created on first use, that
// survives scene loads; its component runs one pass of the queue per frame (see
// AsyncQueue for the order). Calls made while the app is not playing schedule
// nothing and return null.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/AsyncQueue.h"

class Async : public Component {
public:
    using Task = AsyncQueue::Task;
    static constexpr const char* HostName = "~vantis";

    // Runs action once, delay seconds from the scheduler's clock; refreshRealtime
    // first brings the clock up to the real time.
    static Task Call(std::function<void()> action, float delay = 0, const std::string& id = {},
                     bool refreshRealtime = false);
    static Task Wait(std::function<bool()> waitFunc, std::function<void()> action, float delay = 0,
                     const std::string& id = {});
    static void Kill(const std::string& id);
    static void KillGroup(const std::string& group);
    static Task GetById(const std::string& id);

    // The scheduler, created with its host when there is none.
    static Async* Api();
    static bool isPlaying();
    // The clock: real seconds since start as of the last pass.
    static double realTime();
    // The task being run by the current pass, else null.
    static const AsyncCallback* current();

    AsyncQueue& Queue() { return queue_; }

    void Awake() override;
    void OnEnable() override;

private:
    static SceneObject* FindHost();
    Routine Passes();

    static inline Handle<Async> _api;
    AsyncQueue queue_;
    RoutineHandle passes_;
};
