/*
 * Builds an object from a template between the current engine's BeginBuild and EndBuild, and gives
 * null as well when no engine is current.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent) {
    Engine* engine = Engine::Current();
    if (!objectTemplate || !engine) return nullptr;
    engine->BeginBuild();
    SceneObject* object = SceneObject::Create(objectTemplate.Name(), parent);
    objectTemplate.Build()(*object);
    engine->EndBuild(object);
    return object;
}
