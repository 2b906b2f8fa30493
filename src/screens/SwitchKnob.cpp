/*
 * Places the knob at its toggle's end at once when shown, then glides it there frame by frame.
 */
#include "screens/SwitchKnob.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"

float SwitchKnob::Target() const { return toggle && toggle->IsOn() ? travel : -travel; }

void SwitchKnob::OnEnable() {
    Vector3 at = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({Target(), at.y, at.z});
}

void SwitchKnob::LateUpdate() {
    Vector3 at = GetTransform().LocalPosition();
    // Capped at 1 so a long frame cannot overshoot; at 0.02 s the share is 0.36.
    const float share = std::min(1.0f, GlideRate * Time::DeltaTime());
    GetTransform().SetLocalPosition({at.x + (Target() - at.x) * share, at.y, at.z});
}
