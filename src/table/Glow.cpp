/*
 * Copies a target's position each frame until input switches the glow off.
 */
#include "table/Glow.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

void Glow::Update() {
    if (Input::AnyKeyDown()) Object().SetActive(false);
}

void Glow::LateUpdate() {
    // A null target leaves the position unchanged.
    if (SceneObject* target = follow.Get()) GetTransform().SetPosition(target->GetTransform().Position());
}
