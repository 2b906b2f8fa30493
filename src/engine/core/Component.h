#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the engine calls it:
//   Awake       once, when the object is first active in the hierarchy (for
//               objects built by a template or a scene, after the whole tree
//               is built)
//   OnEnable    each time the component becomes enabled on an active object
//   Start       once, before the first Update, at the start of a frame
//   Update      every frame; then the routines and tweens run
//   LateUpdate  every frame, after all updates, before the layout pass
//   OnDisable   when disabled, deactivated or before destruction
//   OnDestroy   once, when destroyed at the end of the frame (if it woke)
//   OnApplicationPause(true/false)  app sent to the background and back
//   OnApplicationQuit               the app is quitting (before destruction)
//
// Routines (engine/core/Routine.h) belong to the component that started
// them: StopAllRoutines, deactivating the object and destroying the component
// end them; disabling the component alone does not.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class SceneObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    const Lifetime& Life() const { return life_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return enableCalled_; }

    template <class T> T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle routine) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* object_ = nullptr;
    Lifetime life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    size_t registryIndex_ = 0;
};

#include "engine/core/SceneObject.h"

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
