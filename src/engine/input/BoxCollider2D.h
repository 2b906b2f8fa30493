#pragma once
// A rectangle for the overlap query: size and offset in its object's local
// units (so it scales with the object). Only enabled colliders of active
// objects are found.

#include "base/Vector2.h"
#include "engine/core/Component.h"

class BoxCollider2D : public Component {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    // World-space bounding box: minimum and maximum corners.
    void WorldBounds(Vector2& minimum, Vector2& maximum) const;

private:
    Vector2 size_{100, 100};
    Vector2 offset_{};
};
