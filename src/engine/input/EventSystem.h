#pragma once
// Delivers the frame's pointer events to the scene (see PointerHandlers.h
// for the rules). One per engine; the engine runs it right after the event
// poll, before the updates.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"

class Engine;
class SceneObject;
class Component;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    void Process(const std::vector<Input::PointerEventRecord>& events);
    // The object that took the current (or last) press, if it still exists.
    SceneObject* PressedObject() const { return pressHit_.Get(); }

    static constexpr float DragThreshold = 10;

private:
    void Down(Vector2 position);
    void Move(Vector2 position);
    void Up(Vector2 position);
    void Hover(SceneObject* hit, const PointerEventData& event);

    Engine& engine_;
    Handle<SceneObject> hovered_;
    Handle<SceneObject> pressHit_;
    Handle<Component> downTarget_;
    Handle<Component> clickTarget_;
    Handle<Component> dragTarget_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vector2 pressPosition_{};
    Vector2 lastPosition_{};
};
