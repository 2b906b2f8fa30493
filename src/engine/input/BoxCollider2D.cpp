/*
 * Turns a collider's local rectangle into an upright world box by transforming its corners and
 * taking their extremes.
 */
#include "engine/input/BoxCollider2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

void BoxCollider2D::WorldBounds(Vector2& minimum, Vector2& maximum) const {
    const Affine2D toWorld = GetTransform().LocalToWorld();
    const float hx = size_.x / 2, hy = size_.y / 2;
    const Vector2 corners[4] = {{offset_.x - hx, offset_.y - hy}, {offset_.x + hx, offset_.y - hy},
                                {offset_.x + hx, offset_.y + hy}, {offset_.x - hx, offset_.y + hy}};
    // Starting from a real corner keeps the world origin out of the box. A 100 by 100 square
    // turned 45 degrees gives about 141 by 141.
    minimum = maximum = toWorld.Apply(corners[0]);
    for (const Vector2& corner : corners) {
        const Vector2 p = toWorld.Apply(corner);
        minimum = {std::min(minimum.x, p.x), std::min(minimum.y, p.y)};
        maximum = {std::max(maximum.x, p.x), std::max(maximum.y, p.y)};
    }
}
