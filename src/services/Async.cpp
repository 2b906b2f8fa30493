#include "services/Async.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
// Ends in a later frame once a task of the queue is due (a task held back by
// its condition stays due, so it is asked every frame). While none is, the
// engine may sleep until the earliest due time.
class DueTask : public RoutineWait {
public:
    explicit DueTask(const AsyncQueue& queue) : queue_(queue), frame_(Time::FrameCount()) {}
    bool Ready() const override {
        return Time::FrameCount() > frame_ && queue_.NextDue() <= Time::RealTimeSinceStart();
    }
    WaitWake Wake() const override { return {WaitWake::Never, queue_.NextDue()}; }

private:
    const AsyncQueue& queue_;
    std::uint64_t frame_;
};

// Passes run only when a task is due, so the clock a new call counts from is
// brought up to the frame's real time first.
AsyncQueue& QueueNow() {
    AsyncQueue& queue = Async::Api()->Queue();
    queue.SetRealTime(std::max(queue.realTime(), Time::RealTimeSinceStart()));
    return queue;
}
}  // namespace

Async::Task Async::Call(std::function<void()> action, float delay, const std::string& id, bool refreshRealtime) {
    if (!isPlaying()) return nullptr;
    AsyncQueue& queue = QueueNow();
    if (refreshRealtime) queue.SetRealTime(Time::RealTimeSinceStart());
    return queue.Call(std::move(action), delay, id);
}

Async::Task Async::Wait(std::function<bool()> waitFunc, std::function<void()> action, float delay,
                        const std::string& id) {
    if (!isPlaying()) return nullptr;
    return QueueNow().Wait(std::move(waitFunc), std::move(action), delay, id);
}

void Async::Kill(const std::string& id) {
    if (isPlaying()) Api()->queue_.Kill(id);
}

void Async::KillGroup(const std::string& group) {
    if (isPlaying()) Api()->queue_.KillGroup(group);
}

Async::Task Async::GetById(const std::string& id) { return isPlaying() ? Api()->queue_.GetById(id) : nullptr; }

// Read from the engine each time: playing while an engine runs and has not
// been asked to quit.
bool Async::isPlaying() { return Application::IsPlaying(); }

double Async::realTime() { return _api ? _api->queue_.realTime() : 0; }

const AsyncCallback* Async::current() { return _api ? _api->queue_.current() : nullptr; }

Async* Async::Api() {
    if (_api) return _api.Get();
    SceneObject* host = FindHost();
    if (!host) {
        host = SceneObject::Create(HostName);
        DontDestroyOnLoad(host);
    }
    Async* scheduler = host->GetComponent<Async>();
    if (!scheduler) scheduler = host->AddComponent<Async>();
    if (!_api) _api = Handle<Async>(scheduler);
    return _api.Get();
}

SceneObject* Async::FindHost() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (Scene* scene : engine->LoadedScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            SceneObject* root = scene->GetRoot(i);
            if (root->Name() == HostName && !root->IsDestroying()) return root;
        }
    }
    return nullptr;
}

// The first scheduler serves the whole app; any later one removes itself.
void Async::Awake() {
    if (_api && _api.Get() != this) {
        Destroy(this);
        return;
    }
    _api = Handle<Async>(this);
    DontDestroyOnLoad(&Object());
}

void Async::OnEnable() {
    if (_api.Get() != this) return;
    StopRoutine(passes_);
    passes_ = StartRoutine(Passes());
}

Routine Async::Passes() {
    while (true) {
        queue_.Pass(Time::RealTimeSinceStart());
        co_await DueTask(queue_);
    }
}
