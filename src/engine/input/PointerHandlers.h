#pragma once
// Interfaces a component implements to receive the pointer. The event
// system finds the topmost touchable graphic under the pointer and, for each
// kind of event, delivers it to the first component of that kind on the hit
// object or, failing that, on its nearest ancestor.
//
//   down   when pressed; up goes to the same component when released,
//          wherever the pointer is then
//   click  on release over the object that took the press, if no drag began
//   enter / exit  when the pointer comes over or leaves the object
//   drag   begins once the pointer has moved 10 pixels while pressed; the
//          drag handler found at press time then gets every move and the end

#include "base/Vector2.h"

class SceneObject;

struct PointerEventData {
    Vector2 position;       // screen pixels, top-left origin
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous event
    SceneObject* hit = nullptr;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};
