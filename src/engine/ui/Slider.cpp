/*
 * Turns a pointer position into a fraction of the width, and that into a value. Pointer input and
 * SetRange both end in SetValue, which limits the value, moves the handle and notifies, so
 * narrowing the range can also send onValueChanged.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

void Slider::SetRange(float minimum, float maximum) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, because std::clamp requires ordered bounds.
    maximum_ = std::max(minimum, maximum);
    SetValue(value_);
}

void Slider::SetValue(float value) {
    value = std::clamp(value, minimum_, maximum_);
    if (wholeNumbers_) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    // Runs even when the value is unchanged, since a new range moves the handle too, and before
    // the signal, so listeners find the handle in place.
    PlaceHandle();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetHandle(SceneObject* handle) {
    handle_ = Handle<SceneObject>(handle);
    PlaceHandle();
}

void Slider::PlaceHandle() {
    SceneObject* handle = handle_.Get();
    if (!handle) return;
    const float width = GetTransform().Size().x;
    // An empty range would divide by zero, so the handle goes to the left edge. Otherwise, range
    // 10 to 20, value 15 and width 200 give t = 0.5 and x = 0.
    const float t = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
    Vector3 p = handle->GetTransform().LocalPosition();
    handle->GetTransform().SetLocalPosition({-width / 2 + t * width, p.y, p.z});
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (!IsInteractable()) return;
    const Vector3 local = GetTransform().InverseTransformPoint(Camera::ScreenToWorldPoint(event.position));
    const float width = GetTransform().Size().x;
    // Local x is measured from the centre, hence the added half: x = 50 at width 200 gives 0.75.
    const float t = width > 0 ? std::clamp(local.x / width + 0.5f, 0.0f, 1.0f) : 0;
    SetValue(minimum_ + t * (maximum_ - minimum_));
}
