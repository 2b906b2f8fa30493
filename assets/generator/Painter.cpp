/*
 * Turns signed distances and mask alpha into coverage from 0 to 1 and blends colour into an Image
 * by it. Each fill hands Visit a box and two callables: one gives the coverage at a pixel centre,
 * the other the colour, which is asked for just where coverage is above zero. Gradients are
 * closures that plug in as that second callable.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename CoverageAt, typename ColourAt>
void Visit(Image& image, const Bounds& box, CoverageAt coverage, ColourAt colour) {
    // A pixel whose centre lies just outside the edge is still partly covered, so the box is
    // widened by one pixel before it is clipped to the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
    const int x1 = std::min(image.Width(), static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(image.Height(), static_cast<int>(std::ceil(box.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float c = coverage(px, py);
            if (c > 0) image.Blend(x, y, colour(px, py), c);
        }
    }
}

// Treats the edge as a one-pixel ramp: distance 0 gives 0.5, 0.25 outside gives 0.25, and half a
// pixel inside gives full coverage.
float EdgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

Paint LinearGradient(Point from, const Rgba& a, Point to, const Rgba& b) {
    const float ex = to.x - from.x, ey = to.y - from.y, len2 = ex * ex + ey * ey;
    return [=](float x, float y) {
        // Projects the point onto the line as a fraction of its length, so the two ends must
        // differ.
        const float t = std::clamp(((x - from.x) * ex + (y - from.y) * ey) / len2, 0.0f, 1.0f);
        return Mix(a, b, t);
    };
}

Paint RadialGradient(Point centre, float radius, const Rgba& inner, const Rgba& outer) {
    return [=](float x, float y) {
        const float t = std::clamp(std::hypot(x - centre.x, y - centre.y) / radius, 0.0f, 1.0f);
        return Mix(inner, outer, t);
    };
}

void Fill(Image& image, const Shape& shape, const Rgba& colour) {
    Visit(image, shape.Box(), [&](float x, float y) { return EdgeCoverage(shape(x, y)); },
          [&](float, float) { return colour; });
}

void Fill(Image& image, const Shape& shape, const Paint& paint) {
    Visit(image, shape.Box(), [&](float x, float y) { return EdgeCoverage(shape(x, y)); }, paint);
}

void SoftFill(Image& image, const Shape& shape, const Rgba& colour, float sigma) {
    // Exact for a straight edge under a Gaussian: 0.5 on the edge, about 0.16 one sigma outside
    // and 0.001 at three, where the box ends. Sigma must be above zero.
    const float k = 1.0f / (sigma * std::sqrt(2.0f));
    Visit(image, shape.Box().Grown(3 * sigma), [&](float x, float y) { return 0.5f * std::erfc(shape(x, y) * k); },
          [&](float, float) { return colour; });
}

void DrawMask(Image& image, const Image& mask, const Rgba& colour, float cx, float cy, float sx, float sy,
              float angle) {
    const float hw = mask.Width() / 2.0f, hh = mask.Height() / 2.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const float rx = std::abs(hw * sx * c) + std::abs(hh * sy * s);
    const float ry = std::abs(hw * sx * s) + std::abs(hh * sy * c);
    Visit(
        image, {cx - rx, cy - ry, cx + rx, cy + ry},
        [&](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // Works backwards from the picture to the mask: undo the turn, undo the scale, then
            // shift from the mask's centre to its corner.
            const float u = (dx * c + dy * s) / sx + hw, v = (-dx * s + dy * c) / sy + hh;
            return mask.Sample(u, v).a;
        },
        [&](float, float) { return colour; });
}
