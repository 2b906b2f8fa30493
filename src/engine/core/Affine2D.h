#pragma once
// A 2D affine map (rotation, scale, translation) from a local frame to its
// parent's frame, as the matrix | a c tx |
//                               | b d ty |. Used for world transforms and drawing.

#include <cmath>

#include "base/Vector2.h"

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale first, then rotate by degrees (counter-clockwise), then translate.
    static Affine2D Compose(Vector2 translation, float degrees, Vector2 scale) {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this after inner: first inner, then this.
    Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    Affine2D Inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};
