#pragma once
// The 2D overlap query: every enabled box collider of an active object on a
// layer in layerMask whose world box overlaps the axis-aligned box of the
// given centre and size (world units). Touching edges count as overlap;
// a rotated collider is taken by its bounding box. Order: creation order.

#include <vector>

#include "base/Vector2.h"
#include "engine/input/LayerMask.h"

class BoxCollider2D;

class Physics2D {
public:
    static std::vector<BoxCollider2D*> OverlapBoxAll(Vector2 center, Vector2 size,
                                                     int layerMask = LayerMask::Everything);
};
