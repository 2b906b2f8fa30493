/*
 * Builds shapes as closures that return a signed distance, each paired with a box. Primitives work
 * the distance out from geometry; combinations hold copies of their operands and merge the results
 * with min, max or an offset, so a finished shape is a tree evaluated anew for each point.
 * Placements instead map the point back into the operand's own units and rescale the answer. Every
 * function must also return a box that holds its whole shape, since painting stays within about a
 * pixel of it.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

Bounds Join(const Bounds& a, const Bounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Bounds of the box `b` after the placement of `Place`.
Bounds Transformed(const Bounds& b, float x, float y, float scale, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Starts inside out so that the first corner replaces every side. All four corners are needed
    // because a turn can make any of them the outermost.
    Bounds out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point p : {Point{b.x0, b.y0}, Point{b.x1, b.y0}, Point{b.x0, b.y1}, Point{b.x1, b.y1}}) {
        const float px = (p.x * c - p.y * s) * scale + x;
        const float py = (p.x * s + p.y * c) * scale + y;
        out = {std::min(out.x0, px), std::min(out.y0, py), std::max(out.x1, px), std::max(out.y1, py)};
    }
    return out;
}

}  // namespace

Shape Circle(float cx, float cy, float radius) {
    return Shape([=](float x, float y) { return Length(x - cx, y - cy) - radius; },
                 {cx - radius, cy - radius, cx + radius, cy + radius});
}

Shape RoundedBox(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half sizes of an inner box, which the radius then rounds outwards, so the radius must not
    // exceed half the shorter side. For a box 0..10 with radius 2, hx is 3; at (10, 5) qx is 2 and
    // qy is -3, giving 2 + 0 - 2 = 0, on the edge.
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return Shape(
        [=](float x, float y) {
            const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        {x0, y0, x1, y1});
}

Shape Segment(Point a, Point b, float halfWidth) {
    return Shape(
        [=](float x, float y) {
            const float px = x - a.x, py = y - a.y, ex = b.x - a.x, ey = b.y - a.y;
            const float len2 = ex * ex + ey * ey;
            // Clamping to the ends is what makes the caps round. When both ends coincide, t stays
            // 0 and the shape is a circle.
            const float t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
            return Length(px - ex * t, py - ey * t) - halfWidth;
        },
        Bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(halfWidth));
}

Shape Polygon(std::vector<Point> v) {
    Bounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : v) box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    return Shape(
        [v = std::move(v)](float x, float y) {
            // Needs at least one point. Distances stay squared until the end, so a single root is
            // taken.
            float best = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
            float sign = 1;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                const float wx = x - v[i].x, wy = y - v[i].y;
                const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                const float bx = wx - ex * t, by = wy - ey * t;
                best = std::min(best, bx * bx + by * by);
                // Counts edges crossed by a horizontal ray, each flipping the sign, so an odd
                // count means inside whichever way the points run. One end is tested with >= and
                // the other with <, so a corner shared by two edges isn't counted twice.
                const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(best);
        },
        box);
}

Shape Arc(float cx, float cy, float radius, float halfWidth, float a0, float a1) {
    const float mid = (a0 + a1) / 2, half = (a1 - a0) / 2;
    const Point e0{cx + radius * std::cos(a0), cy + radius * std::sin(a0)};
    const Point e1{cx + radius * std::cos(a1), cy + radius * std::sin(a1)};
    return Shape(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            float rel = std::atan2(dy, dx) - mid;
            // Wraps the angle into -pi..pi so arcs may cross the jump in atan2. With a0 = 3 and a1
            // = 4, a point at -2.5 gives -6, which wraps to about 0.28, within the half span of
            // 0.5.
            rel = std::remainder(rel, 2 * static_cast<float>(M_PI));
            if (std::abs(rel) <= half) return std::abs(Length(dx, dy) - radius) - halfWidth;
            return std::min(Length(x - e0.x, y - e0.y), Length(x - e1.x, y - e1.y)) - halfWidth;
        },
        Bounds{cx - radius, cy - radius, cx + radius, cy + radius}.Grown(halfWidth));
}

Shape CircularArrow(float cx, float cy, float radius, float halfWidth, float a0, float a1, float headLength,
                    float headHalfBase) {
    const Point end{cx + radius * std::cos(a1), cy + radius * std::sin(a1)};
    // d is the tangent in the direction of growing angle, and side points outwards along the
    // radius, so the head's base straddles the end of the arc.
    const Point d{-std::sin(a1), std::cos(a1)}, side{std::cos(a1), std::sin(a1)};
    const Shape head = Polygon({{end.x + d.x * headLength, end.y + d.y * headLength},
                                {end.x + side.x * headHalfBase, end.y + side.y * headHalfBase},
                                {end.x - side.x * headHalfBase, end.y - side.y * headHalfBase}});
    // Growing the head by 1.5 also rounds its corners.
    return Union(Arc(cx, cy, radius, halfWidth, a0, a1), Grow(head, 1.5f));
}

Shape Union(const Shape& a, const Shape& b) {
    return Shape([=](float x, float y) { return std::min(a(x, y), b(x, y)); }, Join(a.Box(), b.Box()));
}

Shape Union(const std::vector<Shape>& shapes) {
    // The list must hold at least one shape.
    Bounds box = shapes.front().Box();
    for (const Shape& s : shapes) box = Join(box, s.Box());
    return Shape(
        [shapes](float x, float y) {
            float d = 1e9f;
            for (const Shape& s : shapes) d = std::min(d, s(x, y));
            return d;
        },
        box);
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    return Shape(
        [=](float x, float y) {
            const float da = a(x, y), db = b(x, y);
            // h slides from 0 (b alone) to 1 (a alone), and beyond a difference of k this is a
            // plain union. Where both distances are equal, h is 0.5 and the result drops by k / 4,
            // the most it can bulge, hence the box growth.
            const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
            return db + (da - db) * h - k * h * (1 - h);
        },
        Join(a.Box(), b.Box()).Grown(k / 4));
}

Shape Subtract(const Shape& a, const Shape& cut) {
    // Negating the cut swaps its inside and outside. Cutting can't enlarge a, so its box still
    // serves.
    return Shape([=](float x, float y) { return std::max(a(x, y), -cut(x, y)); }, a.Box());
}

Shape Intersect(const Shape& a, const Shape& b) {
    const Bounds& p = a.Box();
    const Bounds& q = b.Box();
    return Shape([=](float x, float y) { return std::max(a(x, y), b(x, y)); },
                 {std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)});
}

Shape Outline(const Shape& s, float halfWidth) {
    return Shape([=](float x, float y) { return std::abs(s(x, y)) - halfWidth; }, s.Box().Grown(halfWidth));
}

Shape Grow(const Shape& s, float by) {
    // Shrinking keeps the old box, which is merely larger than needed.
    return Shape([=](float x, float y) { return s(x, y) - by; }, s.Box().Grown(std::max(by, 0.0f)));
}

Shape Place(const Shape& s, float x, float y, float scale, float angle) {
    const float c = std::cos(angle), sn = std::sin(angle);
    return Shape(
        [=](float px, float py) {
            // Undoes the move and scale, then the turn. Multiplying by scale, which must be
            // positive, brings the distance back to pixels: a unit circle at scale 10, seen from
            // 12 away, gives 0.2 * 10 = 2.
            const float dx = (px - x) / scale, dy = (py - y) / scale;
            return s(dx * c + dy * sn, -dx * sn + dy * c) * scale;
        },
        Transformed(s.Box(), x, y, scale, angle));
}

Shape Stretch(const Shape& s, float sx, float sy) {
    // The smaller factor keeps the distance from being overstated. A unit circle stretched by 3
    // and 1 gives 0.33 at (4, 0), where the true gap is 1.
    const float k = std::min(sx, sy);
    const Bounds& b = s.Box();
    return Shape([=](float x, float y) { return s(x / sx, y / sy) * k; }, {b.x0 * sx, b.y0 * sy, b.x1 * sx, b.y1 * sy});
}
