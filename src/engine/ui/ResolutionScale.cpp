/*
 * Reads the aspect only in Start, so a later change of screen shape rescales nothing here; empty
 * handles are skipped.
 */
#include "engine/ui/ResolutionScale.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

void ResolutionScale::Start() {
    if (Camera::Main().Aspect() < WideAspect) return;
    for (const Handle<SceneObject>& target : transformsToScale)
        if (SceneObject* object = target.Get()) object->GetTransform().SetLocalScale({WideScale, WideScale, 1});
}
