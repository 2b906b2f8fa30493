#include "engine/render/Graphic.h"

#include <cmath>

#include "engine/core/Affine2D.h"
#include "engine/core/SceneObject.h"

bool Graphic::ContainsLocal(Vector2 local) const {
    const Vector2 size = GetTransform().Size();
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

// Screen space has y pointing down, so an unmirrored map has a negative
// determinant; a positive one means the object is mirrored.
ScreenRect Graphic::ToScreen(const Affine2D& m) const {
    const Vector2 size = GetTransform().Size();
    ScreenRect rect;
    rect.center = m.Apply({0, 0});
    rect.width = std::hypot(m.a, m.b) * size.x;
    rect.height = std::hypot(m.c, m.d) * size.y;
    rect.mirrored = (m.a * m.d - m.b * m.c) > 0;
    const float ax = rect.mirrored ? -m.a : m.a, ay = rect.mirrored ? -m.b : m.b;
    rect.degrees = std::atan2(ay, ax) * 180.0f / 3.14159265358979f;
    return rect;
}
