#pragma once
// A horizontal slider over its object's width: pressing or dragging sets the
// value from the pointer's position between minimum (left edge) and maximum
// (right edge); the handle object, if any, is placed at the value.
// onValueChanged gets every new value.

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

class SceneObject;

class Slider : public Selectable, public DragHandler {
public:
    Signal<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetRange(float minimum, float maximum);
    void SetWholeNumbers(bool whole) { wholeNumbers_ = whole; }
    void SetHandle(SceneObject* handle);

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override { OnDrag(event); }
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override {}

private:
    void PlaceHandle();
    float minimum_ = 0;
    float maximum_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Handle<SceneObject> handle_;
};
