/*
 * Turns the object from its starting rotation by a frame-time sum, wrapped at 360 to keep float
 * precision.
 */
#include "screens/Rotate.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void Rotate::Awake() { start_ = GetTransform().LocalRotation(); }

void Rotate::Update() {
    turned_ = std::fmod(turned_ + degreesPerSecond * Time::DeltaTime(), 360.0f);
    GetTransform().SetLocalRotation(start_ + turned_);
}
