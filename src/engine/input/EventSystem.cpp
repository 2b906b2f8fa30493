/*
 * Turns recorded pointer events into calls on scene components. Every event is hit-tested afresh,
 * but a press looks up its down, click and drag handlers once and keeps them as handles, so later
 * moves and the release reach those components wherever the pointer has gone. Hover is tracked on
 * its own, from each event's hit object.
 */
#include "engine/input/EventSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/HitTest.h"

namespace {
// The first enabled component implementing H on object or its ancestors.
template <class H> Component* FindHandler(SceneObject* object) {
    // A null object skips the loop and gives null, so a missed hit can be passed in directly.
    for (SceneObject* o = object; o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* component = o->GetComponentAt(i);
            if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component)) return component;
        }
    return nullptr;
}

// Checked at each use, because the component may have been destroyed or disabled since the press.
template <class H> H* As(const Handle<Component>& handle) {
    Component* component = handle.Get();
    return component && component->IsActiveAndEnabled() ? dynamic_cast<H*>(component) : nullptr;
}
}  // namespace

void EventSystem::Process(const std::vector<Input::PointerEventRecord>& events) {
    for (const auto& event : events) {
        switch (event.action) {
            case Input::PointerAction::Down: Down(event.position); break;
            case Input::PointerAction::Move: Move(event.position); break;
            case Input::PointerAction::Up: Up(event.position); break;
        }
        // Updated after the handling, so that delta is measured from the previous event: from (10,
        // 10) to (13, 14) gives (3, 4).
        lastPosition_ = event.position;
    }
}

void EventSystem::Hover(SceneObject* hit, const PointerEventData& event) {
    // Objects are compared, not handlers: moving between two children of one handler sends it an
    // exit and then an enter.
    if (hit == hovered_.Get()) return;
    if (auto* exit = dynamic_cast<PointerExitHandler*>(FindHandler<PointerExitHandler>(hovered_.Get())))
        exit->OnPointerExit(event);
    hovered_ = Handle<SceneObject>(hit);
    if (auto* enter = dynamic_cast<PointerEnterHandler*>(FindHandler<PointerEnterHandler>(hit)))
        enter->OnPointerEnter(event);
}

void EventSystem::Down(Vector2 position) {
    SceneObject* hit = HitTest(engine_, position);
    PointerEventData event{position, position, {}, hit};
    Hover(hit, event);
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = position;
    pressHit_ = Handle<SceneObject>(hit);
    downTarget_ = Handle<Component>(FindHandler<PointerDownHandler>(hit));
    clickTarget_ = Handle<Component>(FindHandler<PointerClickHandler>(hit));
    dragTarget_ = Handle<Component>(FindHandler<DragHandler>(hit));
    // Called last, when the press state is complete, so the handler can already ask for
    // PressedObject.
    if (auto* down = As<PointerDownHandler>(downTarget_)) down->OnPointerDown(event);
}

void EventSystem::Move(Vector2 position) {
    SceneObject* hit = HitTest(engine_, position);
    PointerEventData event{position, pressPosition_, position - lastPosition_, hit};
    Hover(hit, event);
    if (!pressed_) return;
    DragHandler* drag = As<DragHandler>(dragTarget_);
    if (!drag) return;
    if (!dragging_) {
        const Vector2 moved = position - pressPosition_;
        // Measured from the press point, so slow movement adds up too. A move of (6, 8) is exactly
        // 10 long and begins the drag; that same event also gets OnDrag.
        if (std::hypot(moved.x, moved.y) < DragThreshold) return;
        dragging_ = true;
        drag->OnBeginDrag(event);
    }
    drag->OnDrag(event);
}

void EventSystem::Up(Vector2 position) {
    SceneObject* hit = HitTest(engine_, position);
    PointerEventData event{position, pressPosition_, position - lastPosition_, hit};
    pressed_ = false;
    // The component that took the press gets the up only if it implements that interface as well.
    if (auto* up = As<PointerUpHandler>(downTarget_)) up->OnPointerUp(event);
    // Handlers are compared here, so pressing one child and releasing over another still clicks
    // their shared ancestor.
    if (!dragging_ && clickTarget_ && FindHandler<PointerClickHandler>(hit) == clickTarget_.Get())
        if (auto* click = As<PointerClickHandler>(clickTarget_)) click->OnPointerClick(event);
    if (dragging_)
        if (auto* drag = As<DragHandler>(dragTarget_)) drag->OnEndDrag(event);
    dragging_ = false;
    Hover(hit, event);
}
