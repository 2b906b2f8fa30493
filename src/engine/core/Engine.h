#pragma once
// The running engine: scenes, components and their lifecycle, the frame
// loop, routines and tweens. One exists at a time (Current()); main() or a
// test creates it on a platform, loads a scene and runs frames.
//
//     HeadlessPlatform platform;            // or SdlPlatform
//     Engine engine(platform);
//     SceneManager::LoadScene("Boot");
//     engine.RunFrames(60);                 // or engine.Run() until Quit
//
// One frame, in order: scene loads; events and pointer delivery; Start of new
// components; Update; routines; tweens; LateUpdate; layout pass; drawing;
// end-of-frame routines; destruction of what was destroyed this frame.
//
// Run() draws only when something needs it: after each frame it asks
// NextFrameDue() and lets the platform sleep until then or until input
// arrives. A frame is due at once while input waits, a tween runs, a routine
// waits for a frame, a scene loads, a component asked with RequestFrame(),
// or in the few frames after input or a change on the screen (animation
// driven by updates); otherwise at the earliest timer: a routine's Seconds
// or RealSeconds, or a WakeAt() asked for this frame. Game time after a sleep
// is the time that really passed, so clocks and timers stay exact; input
// that ended a sleep is taken a frame later (see RunFrame).
//
// Sections: 1. lifetime and loop  2. facilities  3. object lifecycle (used by
// SceneObject, Component, Template and SceneManager)

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/core/TweenRunner.h"

class AudioDevice;
class Component;
class EventSystem;
class Input;
class LayoutGroup;
class PictureDecoder;
class Platform;
class Scene;
class SceneObject;

class Engine {
public:
    // --- 1. Lifetime and loop ----------------------------------------------------
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void RunFrame();
    void RunFrames(int count);
    // One turn of a loop in real time: a frame, then the platform's wait
    // until the next one is due.
    void Step();
    // Steps until Quit() is called, then tells components the app quits.
    void Run();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Real seconds (the platform's clock) when the next frame must run: at or
    // before now for at once, infinity when only input can make one due.
    double NextFrameDue() const;
    // What keeps the next frame due at once, or null when the loop may sleep
    // (for tests and diagnostics).
    const char* AwakeReason() const;
    // Asked during a frame, for the next one: a frame at once (something
    // animates or polls outside work), or one at the given real time.
    void RequestFrame() { frameRequested_ = true; }
    void WakeAt(double realSeconds);
    // WakeAt in game seconds from now.
    void WakeIn(double gameSeconds);
    // The one call other threads may make: a frame soon, for work they
    // finished (the platform's wake, see Platform::WakeFromAnyThread).
    void WakeFromAnyThread();

    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate_; }

    // App sent to the background (true) or back (false); the app quits.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // --- 2. Facilities -------------------------------------------------------------
    const FrameClock& Clock() const { return clock_; }
    RoutineRunner& Routines() { return routines_; }
    TweenRunner& Tweens() { return tweens_; }
    Input& GetInput() { return *input_; }
    EventSystem& Events() { return *events_; }
    Platform& GetPlatform() { return platform_; }
    // The audio device: silent until SetAudio installs another (kept alive
    // by the caller for the engine's life; null restores the silent one).
    AudioDevice& Audio() { return *audio_; }
    void SetAudio(AudioDevice* device);
    // The picture decoder the app installed (kept alive by the caller), or null:
    // without one, pictures are missing and the screens show plain colours.
    PictureDecoder* Pictures() const { return pictures_; }
    void SetPictures(PictureDecoder* decoder) { pictures_ = decoder; }

    // Scenes (SceneManager is the public face).
    void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
    void LoadScene(const std::string& name, bool additive);
    Scene* ActiveScene() const { return activeScene_; }
    Scene* FindScene(const std::string& name) const;
    Scene& SurvivingScene() { return *surviving_; }
    // Loaded scenes in load order; the surviving scene comes first.
    std::vector<Scene*> LoadedScenes() const;

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) const;
    // The first enabled component of type T on an active object, searched for
    // again only once components came, went, were enabled or disabled: for
    // what many components ask every frame (the main camera).
    template <class T> T* FindFirstActive();

    // --- 3. Object lifecycle -------------------------------------------------------
    void Register(Component* component);
    void SyncComponent(Component* component);
    // A component was enabled or disabled: lookups search again, and outside
    // a build its lifecycle follows at once.
    void EnabledChanged(Component* component);
    void SyncTree(SceneObject* root);
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    // While building (templates, scene builders), new components wait to wake
    // until the outermost build ends.
    void BeginBuild();
    void EndBuild(SceneObject* root);
    bool Building() const { return buildDepth_ > 0; }

private:
    void ProcessSceneLoads();
    void RunStarts();
    void RunUpdates(bool late);
    void RunLayout();
    void ProcessDestroys();
    void DestroyNow(SceneObject* object);
    void TearDown(Component* component);
    void CompactRegistry();
    void UnloadScene(Scene* scene);

    Platform& platform_;
    Engine* previous_ = nullptr;
    FrameClock clock_;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool frameRequested_ = false;
    double wakeAt_ = 0;
    int lingerFrames_ = 0;
    bool couldSleep_ = false;
    bool quitSent_ = false;

    // Declared before the scenes so that they outlive every component.
    RoutineRunner routines_;
    TweenRunner tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<AudioDevice> silent_;
    AudioDevice* audio_ = nullptr;
    PictureDecoder* pictures_ = nullptr;

    std::map<std::string, std::function<void(Scene&)>> builders_;
    std::vector<std::pair<std::string, bool>> pendingLoads_;
    std::unique_ptr<Scene> surviving_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;

    struct ActiveLookup {
        std::uint64_t version = 0;
        bool searched = false;
        Handle<Component> found;
    };
    std::map<std::type_index, ActiveLookup> activeLookups_;
    std::vector<Component*> registry_;
    bool registryHoles_ = false;
    // Counts components coming, going, being enabled and disabled.
    std::uint64_t componentsVersion_ = 0;
    std::vector<Handle<LayoutGroup>> layoutGroups_;
    std::uint64_t layoutGroupsVersion_ = ~std::uint64_t{0};
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    int buildDepth_ = 0;
    std::vector<Handle<SceneObject>> built_;
};

#include "engine/core/Component.h"

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* component : registry_) {
        if (!component || component->destroyed_) continue;
        T* typed = dynamic_cast<T*>(component);
        if (!typed) continue;
        if (!includeInactive && !component->Object().ActiveInHierarchy()) continue;
        found.push_back(typed);
    }
    return found;
}

template <class T> T* Engine::FindFirstActive() {
    ActiveLookup& lookup = activeLookups_[std::type_index(typeid(T))];
    if (!lookup.searched || lookup.version != componentsVersion_) {
        const std::vector<T*> found = FindObjectsOfType<T>(false);
        auto enabled = std::find_if(found.begin(), found.end(), [](const T* c) { return c->Enabled(); });
        lookup = {componentsVersion_, true, enabled == found.end() ? Handle<Component>() : Handle<Component>(*enabled)};
    }
    return static_cast<T*>(lookup.found.Get());
}
