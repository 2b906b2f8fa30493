/*
 * Paints a sprite as a three by three grid whose corners keep their size. Draw first settles the
 * simple cases: nothing when fully transparent, a solid fill without a texture, one stretched
 * picture without a source border. Otherwise it cuts the rectangle and the sprite into matching
 * columns and rows and draws the parts one by one.
 */
#include "uikit/SlicedImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Affine2D.h"
#include "engine/core/SceneObject.h"

void SlicedImage::Draw(const DrawContext& context) const {
    Color color = color_ * tint_;
    color.a *= context.alpha;
    if (color.a <= 0) return;
    const ScreenRect whole = ToScreen(context.toScreen);
    if (!sprite || !sprite->texture || sourceBorder <= 0) {
        if (sprite && sprite->texture)
            context.device.DrawTexture(*sprite->texture, sprite->x, sprite->y, sprite->width, sprite->height, whole,
                                       color);
        else
            context.device.DrawSolid(whole, color);
        return;
    }
    const Vector2 size = GetTransform().Size();
    // Held to half of each side, so opposite corners cannot overlap: a border of 48 on a 200 by 60
    // image becomes 30. The middle row is then 0 high and is skipped below.
    const float b = std::min({border, size.x / 2, size.y / 2});
    const int sb = std::min({sourceBorder, sprite->width / 2, sprite->height / 2});
    // Columns and rows: local extents (left/bottom edge, length) and sprite extents.
    const float localX[3] = {-size.x / 2, -size.x / 2 + b, size.x / 2 - b};
    const float localW[3] = {b, size.x - 2 * b, b};
    // Local y grows upwards while sprite rows count down, so the top comes first here to pair with
    // srcY.
    const float localY[3] = {size.y / 2 - b, -size.y / 2 + b, -size.y / 2};  // top row first
    const float localH[3] = {b, size.y - 2 * b, b};
    const int srcX[3] = {sprite->x, sprite->x + sb, sprite->x + sprite->width - sb};
    const int srcW[3] = {sb, sprite->width - 2 * sb, sb};
    const int srcY[3] = {sprite->y, sprite->y + sb, sprite->y + sprite->height - sb};
    const int srcH[3] = {sb, sprite->height - 2 * sb, sb};
    const Affine2D& m = context.toScreen;
    // The length of each transformed axis gives its scale whatever the rotation.
    const float scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
    // Unrotated, the parts meet on whole pixels, so no seam shows between them.
    const bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (localW[col] <= 0 || localH[row] <= 0 || srcW[col] <= 0 || srcH[row] <= 0) continue;
            // Starts as a copy to keep what else the rectangle carries; only centre and size
            // change.
            ScreenRect part = whole;
            if (upright) {
                const Vector2 a = m.Apply({localX[col], localY[row]});
                const Vector2 b = m.Apply({localX[col] + localW[col], localY[row] + localH[row]});
                // Neighbours round the same shared edge, so an edge at 10.4 becomes 10 for both.
                // Min and max allow for an axis that the transform flips.
                const float left = std::round(std::min(a.x, b.x)), right = std::round(std::max(a.x, b.x));
                const float top = std::round(std::min(a.y, b.y)), bottom = std::round(std::max(a.y, b.y));
                if (right <= left || bottom <= top) continue;
                part.center = {(left + right) / 2, (top + bottom) / 2};
                part.width = right - left;
                part.height = bottom - top;
            } else {
                part.center = m.Apply({localX[col] + localW[col] / 2, localY[row] + localH[row] / 2});
                part.width = scaleX * localW[col];
                part.height = scaleY * localH[row];
            }
            context.device.DrawTexture(*sprite->texture, srcX[col], srcY[row], srcW[col], srcH[row], part, color);
        }
    }
}
