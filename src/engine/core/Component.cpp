/*
 * Connects a component with the engine and the routine runner that do the work. Enabling is
 * reported to the engine, which decides on the callbacks, and routines are started with this
 * component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine* engine = Engine::Current();
    // Before the component has an object there is nothing to report; the flag alone is kept.
    if (engine && object_) engine->EnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !object_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object " + object_->Name() + " is inactive");
        return {};
    }
    RoutineRunner* runner = RoutineRunner::Current();
    return runner ? runner->Start(std::move(routine), this) : RoutineHandle{};
}

void Component::StopRoutine(RoutineHandle& routine) {
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->Stop(routine);
    // The caller's handle is emptied too, so it no longer refers to the stopped routine.
    routine = {};
}

void Component::StopAllRoutines() {
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->StopAll(this);
}

bool Component::IsRunning(RoutineHandle routine) const {
    RoutineRunner* runner = RoutineRunner::Current();
    return runner && runner->IsRunning(routine);
}
