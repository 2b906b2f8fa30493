/*
 * Runs the frame loop and drives scenes, objects and components through their lifecycle. Each
 * frame handles scene loads, input, starts, updates, routines, tweens, late updates, layout,
 * drawing and destruction in that order, then works out whether the loop may sleep. Loads, starts
 * and destructions asked for meanwhile wait in queues. Components share one registry in which a
 * destroyed one leaves a null slot, so loops by index stay valid until ProcessDestroys closes the
 * gaps.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/audio/SilentAudio.h"
#include "engine/core/LayoutGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

// Sections: 1. lifetime and loop  2. scenes  3. lifecycle  4. destruction

namespace {
Engine* current = nullptr;

// Frames run after input or a change on the screen, for what reacts a frame late.
constexpr int LingerFrames = 2;
constexpr float MaximumFrameTime = 1.0f / 3.0f;
// A frame after a sleep this long takes no input (see RunFrame).
constexpr float QuietFrameAfter = 0.05f;
constexpr double Never = WaitWake::Never;

// Pre-order list of object and its descendants.
void Collect(SceneObject* object, std::vector<SceneObject*>& out) {
    // Parents come before their children, and TearDown and SyncComponent calls follow this order.
    out.push_back(object);
    for (size_t i = 0; i < object->ChildCount(); ++i) Collect(object->GetChild(i), out);
}
}  // namespace

// --- 1. Lifetime and loop ----------------------------------------------------------

Engine::Engine(Platform& platform) : platform_(platform), previous_(current) {
    // The former engine is kept in previous_ and put back by the destructor, so nested engines
    // must end in reverse order of creation.
    current = this;
    input_ = std::make_unique<Input>();
    events_ = std::make_unique<EventSystem>(*this);
    silent_ = std::make_unique<SilentAudio>();
    audio_ = silent_.get();
    surviving_ = std::make_unique<Scene>("DontDestroyOnLoad");
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    for (auto& scene : scenes_) UnloadScene(scene.get());
    UnloadScene(surviving_.get());
    // Works off what the teardown callbacks queued while the scenes still exist and Current()
    // still returns this engine.
    ProcessDestroys();
    scenes_.clear();
    surviving_.reset();
    current = previous_;
}

Engine* Engine::Current() { return current; }

// Null brings back the silent device, so audio_ always points at one. The engine does not delete a
// device passed in, which must stay alive while installed.
void Engine::SetAudio(AudioDevice* device) { audio_ = device ? device : silent_.get(); }

void Engine::RunFrame() {
    // Frames that follow one another get at most 1/3 s, so that a hitch does
    // not make animations jump. After the loop could sleep, a frame gets all
    // the time that passed (game time, the play clock and timers stay exact)
    // and takes no input: input comes a frame later, so that what it starts
    // sees ordinary frame times, not the time the player thought.
    const float elapsed = platform_.BeginFrame();
    const bool quiet = couldSleep_ && elapsed > QuietFrameAfter;
    // With 5 s elapsed, delta is 5 after a frame that could sleep, and 1/3 otherwise.
    const float delta = couldSleep_ ? elapsed : std::min(elapsed, MaximumFrameTime);
    clock_.deltaTime = delta;
    clock_.unscaledDeltaTime = delta;
    clock_.time += delta;
    clock_.realTime = platform_.RealSeconds();
    ++clock_.frameCount;
    routines_.BeginFrame(clock_.frameCount);

    // Requests last for one frame. They are cleared before any component code runs, so those made
    // during this frame still count when the sleep is decided; whoever needs a later wake must ask
    // again.
    frameRequested_ = false;
    wakeAt_ = Never;
    if (lingerFrames_ > 0) --lingerFrames_;

    ProcessSceneLoads();
    input_->BeginFrame();
    // Asked before PollEvents takes the events, as they start the linger period below.
    const bool events = !quiet && platform_.HasPendingEvents();
    if (!quiet) platform_.PollEvents(*this);
    input_->Dispatch();
    RunStarts();
    RunUpdates(false);
    routines_.ResumeFrame(clock_.frameCount);
    tweens_.Step(delta);
    RunUpdates(true);
    RunLayout();
    const bool changed = platform_.Present(*this);
    // Set to 2 here, the count falls to 1 in the next frame and 0 in the one after, so two more
    // frames run before the loop may sleep.
    if (events || changed) lingerFrames_ = LingerFrames;
    // Runs after drawing but before destruction, so these routines can still use objects queued
    // for destruction in this frame.
    routines_.ResumeEndOfFrame();
    ProcessDestroys();
    // Decided last, because the routines and callbacks above may have queued more work.
    couldSleep_ = AwakeReason() == nullptr;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Engine::Step() {
    RunFrame();
    if (!quitRequested_) platform_.WaitForFrame(NextFrameDue(), targetFrameRate_);
}

void Engine::Run() {
    while (!quitRequested_) Step();
    SendApplicationQuit();
}

// The earliest request of the frame wins.
void Engine::WakeAt(double realSeconds) { wakeAt_ = std::min(wakeAt_, realSeconds); }

void Engine::WakeIn(double gameSeconds) { WakeAt(platform_.RealSeconds() + std::max(0.0, gameSeconds)); }

void Engine::WakeFromAnyThread() { platform_.WakeFromAnyThread(); }

// Null means that no frame is needed at once. Timed waits do not count here; NextFrameDue adds
// them.
const char* Engine::AwakeReason() const {
    if (quitRequested_) return "quitting";
    if (!pendingLoads_.empty()) return "scene load";
    if (!startQueue_.empty()) return "components to start";
    if (!destroyObjects_.empty() || !destroyComponents_.empty()) return "objects to destroy";
    if (frameRequested_) return "frame requested";
    if (platform_.HasPendingEvents()) return "input waiting";
    if (tweens_.ActiveCount() > 0) return "tween";
    if (lingerFrames_ > 0) return "input or a change on the screen";
    if (routines_.NextWake().IsNextFrame()) return "routine waiting for a frame";
    return nullptr;
}

double Engine::NextFrameDue() const {
    // Negated, Never lies before every due time, so the next frame is due already.
    if (AwakeReason()) return -Never;
    const WaitWake routines = routines_.NextWake();
    // Game time runs on with real time from the last frame's start across a
    // sleep, so the answer does not move however late it is asked.
    const double gameDue = routines.gameTime == Never ? Never : clock_.realTime + (routines.gameTime - clock_.time);
    // If the last frame began at real time 100 and game time 40, a routine due at game time 43 is
    // due at real time 103; a wakeAt_ of 102 would come first.
    return std::min({wakeAt_, routines.realTime, gameDue});
}

void Engine::SendApplicationPause(bool paused) {
    // The size is read anew on each pass, so components registered by a callback are reached as
    // well. Disabled components are told too, as long as they woke and their object is active.
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* component = registry_[i];
        if (component && component->awoken_ && component->Object().ActiveInHierarchy())
            component->OnApplicationPause(paused);
    }
}

void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* component = registry_[i];
        if (component && component->awoken_ && component->Object().ActiveInHierarchy())
            component->OnApplicationQuit();
    }
}

void Engine::RunStarts() {
    // Start may create or enable further components; the outer loop starts those in the same
    // frame, before any update.
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& handle : queue) {
            Component* component = handle.Get();
            if (!component) continue;
            // Lowered even when the start is skipped, so a component disabled before its turn is
            // queued again when it is next enabled.
            component->startQueued_ = false;
            if (component->started_ || !component->enableCalled_) continue;
            component->started_ = true;
            component->Start();
        }
    }
}

void Engine::RunUpdates(bool late) {
    // Components added during the pass wait for the next frame.
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = registry_[i];
        if (!component || !component->enableCalled_ || !component->started_) continue;
        if (late)
            component->LateUpdate();
        else
            component->Update();
    }
}

// The layout groups are listed again only when components came, went, were
// enabled or disabled.
void Engine::RunLayout() {
    if (layoutGroupsVersion_ != componentsVersion_) {
        layoutGroups_.clear();
        for (Component* component : registry_)
            if (auto* group = dynamic_cast<LayoutGroup*>(component)) layoutGroups_.emplace_back(group);
        layoutGroupsVersion_ = componentsVersion_;
    }
    // The list holds handles, so a group destroyed since it was listed gives null and is skipped.
    for (size_t i = 0; i < layoutGroups_.size(); ++i) {
        LayoutGroup* group = layoutGroups_[i].Get();
        if (group && group->IsDirty() && group->IsActiveAndEnabled()) group->RunLayout();
    }
}

// --- 2. Scenes --------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name, bool additive) {
    if (!builders_.count(name)) {
        Log::Error("Scene not registered: " + name);
        return;
    }
    // Only noted here; the load happens in ProcessSceneLoads, so the caller's own scene stays
    // intact until then.
    pendingLoads_.emplace_back(name, additive);
}

Scene* Engine::FindScene(const std::string& name) const {
    for (const auto& scene : scenes_)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> loaded{surviving_.get()};
    for (const auto& scene : scenes_) loaded.push_back(scene.get());
    return loaded;
}

void Engine::UnloadScene(Scene* scene) {
    // DestroyNow detaches the child it is given, which is what shrinks the list and ends the loop.
    // The root itself stays.
    SceneObject& root = scene->Root();
    while (root.ChildCount() > 0) DestroyNow(root.GetChild(root.ChildCount() - 1));
}

void Engine::ProcessSceneLoads() {
    // Taken out first, so a LoadScene call made by a builder waits for the next frame instead of
    // changing the list being walked.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (const auto& [name, additive] : loads) {
        if (!additive) {
            // The surviving scene is not in scenes_, so its objects live through the change.
            for (auto& scene : scenes_) UnloadScene(scene.get());
            ProcessDestroys();
            scenes_.clear();
            activeScene_ = nullptr;
        }
        scenes_.push_back(std::make_unique<Scene>(name));
        Scene* scene = scenes_.back().get();
        Scene* previousActive = activeScene_;
        // The new scene is active while its builder runs. An additive load then gives the place
        // back before EndBuild, so Awake and OnEnable already see the former active scene.
        activeScene_ = scene;
        BeginBuild();
        builders_[name](*scene);
        if (additive && previousActive) activeScene_ = previousActive;
        EndBuild(&scene->Root());
    }
}

// --- 3. Lifecycle -------------------------------------------------------------------

void Engine::Register(Component* component) {
    // The stored index lets TearDown clear the slot without a search.
    component->registryIndex_ = registry_.size();
    registry_.push_back(component);
    ++componentsVersion_;
}

// Brings one component in line with its enabled flag and its object's state, waking it first if
// needed. A repeated call with nothing changed does nothing.
void Engine::SyncComponent(Component* component) {
    if (component->destroyed_) return;
    SceneObject& object = component->Object();
    if (!component->awoken_ && object.ActiveInHierarchy()) {
        // Raised before the callback, so a nested sync from inside Awake does not wake it twice;
        // enableCalled_ is handled alike.
        component->awoken_ = true;
        component->Awake();
    }
    // Read again because Awake may have deactivated the object.
    const bool active = object.ActiveInHierarchy();
    const bool want = active && component->enabled_ && component->awoken_ && !component->destroyed_;
    if (want && !component->enableCalled_) {
        component->enableCalled_ = true;
        ++componentsVersion_;
        component->OnEnable();
        if (!component->started_ && !component->startQueued_) {
            component->startQueued_ = true;
            startQueue_.emplace_back(component);
        }
    } else if (!want && component->enableCalled_) {
        component->enableCalled_ = false;
        ++componentsVersion_;
        component->OnDisable();
        if (!active) routines_.StopAll(component);
    }
}

void Engine::EnabledChanged(Component* component) {
    ++componentsVersion_;
    // During a build the flag is only recorded; the sync at the end of the outermost build acts on
    // it.
    if (!Building()) SyncComponent(component);
}

void Engine::SyncTree(SceneObject* root) {
    std::vector<SceneObject*> objects;
    Collect(root, objects);
    // All components are listed before the first callback, as Awake may change the tree. Handles
    // let those destroyed meanwhile be skipped.
    std::vector<Handle<Component>> components;
    for (SceneObject* object : objects)
        for (size_t i = 0; i < object->ComponentCount(); ++i) components.emplace_back(object->GetComponentAt(i));
    for (auto& handle : components)
        if (Component* component = handle.Get()) SyncComponent(component);
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild(SceneObject* root) {
    built_.emplace_back(root);
    // Builds may nest: when an inner one ends at depth 2, its root waits in built_, and the
    // outermost end syncs all roots, inner ones first.
    if (--buildDepth_ > 0) return;
    auto built = std::move(built_);
    built_.clear();
    for (auto& handle : built)
        if (SceneObject* object = handle.Get()) SyncTree(object);
}

// --- 4. Destruction -----------------------------------------------------------------

void Engine::QueueDestroy(SceneObject* object) { destroyObjects_.emplace_back(object); }

// An object or component queued twice is destroyed once, since the second handle then gives null.
void Engine::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

// Ends a component in a fixed order: OnDisable if enabled, routines stopped, OnDestroy if it woke,
// and its lifetime last, so handles to it still work inside the callbacks. The memory is freed by
// the caller.
void Engine::TearDown(Component* component) {
    if (component->destroyed_) return;
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
    routines_.StopAll(component);
    component->destroyed_ = true;
    if (component->awoken_) component->OnDestroy();
    // Catches routines that OnDestroy started directly on the runner; StartRoutine already refuses
    // once destroyed_ is set.
    routines_.StopAll(component);
    // Nulling keeps the other indexes valid for loops now running over the registry.
    registry_[component->registryIndex_] = nullptr;
    registryHoles_ = true;
    ++componentsVersion_;
    component->life_.End();
}

void Engine::DestroyNow(SceneObject* object) {
    std::vector<SceneObject*> objects;
    Collect(object, objects);
    // The whole tree is marked before the first callback runs.
    for (SceneObject* o : objects) o->destroying_ = true;
    for (SceneObject* o : objects)
        for (size_t i = 0; i < o->ComponentCount(); ++i) TearDown(o->GetComponentAt(i));
    // Object lifetimes end only after every component is torn down, so an OnDestroy can still
    // reach the other objects of the tree.
    for (SceneObject* o : objects) o->life_.End();
    // Holds the detached tree until the function returns, then frees it.
    std::unique_ptr<SceneObject> owned = object->Detach();
}

void Engine::ProcessDestroys() {
    // OnDisable and OnDestroy may queue more, so this repeats until both queues are empty. Objects
    // go first, and a queued component that went with its object is then skipped.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects)
            if (SceneObject* object = handle.Get()) DestroyNow(object);
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            Component* component = handle.Get();
            if (!component) continue;
            TearDown(component);
            component->Object().RemoveComponent(component);
        }
    }
    CompactRegistry();
}

void Engine::CompactRegistry() {
    if (!registryHoles_) return;
    registryHoles_ = false;
    // The order of registration, and with it the update order, is kept: in A, null, B the index of
    // B goes from 2 to 1.
    registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
    for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
}
