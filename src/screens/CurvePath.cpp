/*
 * Turns shapes into lists of points and finds a position along them by distance travelled. The
 * factories sample a formula or scale a few corners, and the constructor closes the outline if
 * asked and stores the running length at each point. At searches those lengths, so equal steps in
 * ratio cover equal distances however unevenly the points lie.
 */
#include "screens/CurvePath.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
constexpr float Pi = 3.14159265f;

float Distance(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Samples a closed parametric curve over t in [0, 2 pi), scaled by size.
std::vector<Vector3> Sample(const std::function<Vector2(float)>& f, float size, int count = 160) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        // The last sample stops one step short of a full turn; the constructor's closing point
        // supplies the rest.
        const Vector2 p = f(2 * Pi * static_cast<float>(i) / static_cast<float>(count));
        points.push_back({p.x * size, p.y * size, 0});
    }
    return points;
}

Vector2 Heart(float t) {
    // The classic heart curve, about 2 units tall.
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // Dividing by 16 brings the width to -1..1, so size is half the heart's width.
    return {x / 16, y / 16};
}

Vector2 Clubs(float t) {
    // Three lobes of a trefoil above a short stem.
    const float r = 0.55f + 0.45f * std::cos(3 * (t - Pi / 2));
    return {r * std::cos(t), r * std::sin(t) + 0.15f};
}

Vector2 Spade(float t) {
    // The half turn makes the outline start at the heart's tip, which the flip puts at the top, at
    // about (0, 1.06).
    const Vector2 h = Heart(t + Pi);
    return {h.x, -h.y};
}

std::vector<Vector3> Polygon(std::initializer_list<Vector2> corners, float size) {
    std::vector<Vector3> points;
    for (Vector2 c : corners) points.push_back({c.x * size, c.y * size, 0});
    return points;
}
}  // namespace

CurvePath::CurvePath(std::vector<Vector3> points, bool closed) : points_(std::move(points)) {
    if (closed && !points_.empty()) points_.push_back(points_.front());
    float running = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        // Points (0,0), (3,4), (3,10) store 0, 5 and 11, so lengths_ matches points_ index for
        // index.
        if (i > 0) running += Distance(points_[i - 1], points_[i]);
        lengths_.push_back(running);
    }
}

Vector3 CurvePath::At(float ratio) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || Length() <= 0) return points_.front();
    const float target = std::clamp(ratio, 0.0f, 1.0f) * Length();
    const auto upper = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    // Ratio 0 finds index 0, which has no point before it, so the segment's end is at least 1.
    // With lengths 0, 5, 11 and ratio 0.5, the target 5.5 finds index 2 and a share of 0.5 / 6.
    const size_t i = std::max<size_t>(1, static_cast<size_t>(upper - lengths_.begin()));
    const size_t j = std::min(i, points_.size() - 1);
    const float span = lengths_[j] - lengths_[j - 1];
    // Repeated points make a segment of zero length, which must not be divided by.
    const float share = span > 0 ? (target - lengths_[j - 1]) / span : 0;
    const Vector3 a = points_[j - 1];
    const Vector3 b = points_[j];
    return {a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share, 0};
}

CurvePath CurvePath::Circle(float radius) {
    // Sine for x and cosine for y start the ring at the top and run it clockwise.
    return CurvePath(Sample([](float t) { return Vector2{std::sin(t), std::cos(t)}; }, radius), true);
}

CurvePath CurvePath::Shape(int index, Vector2 halfExtent) {
    // The shorter side decides: a 540 x 960 half extent gives 540 * 0.75 = 405.
    const float size = std::min(halfExtent.x, halfExtent.y) * 0.75f;
    switch (index) {
        case 0: return CurvePath(Polygon({{0, 1.2f}, {0.8f, 0}, {0, -1.2f}, {-0.8f, 0}}, size), true);
        case 1: return CurvePath(Sample(Clubs, size), true);
        case 2: return CurvePath(Sample(Heart, size), true);
        case 3: return CurvePath(Sample(Spade, size), true);
        case 4:
            return CurvePath(Polygon({{-1, -0.6f}, {-1, 0.7f}, {-0.5f, 0.1f}, {0, 0.9f}, {0.5f, 0.1f}, {1, 0.7f},
                                      {1, -0.6f}},
                                     size),
                             true);
        default: {
            // A winding road from the top of the screen to the bottom.
            std::vector<Vector3> road;
            for (int i = 0; i <= 80; ++i) {
                const float s = static_cast<float>(i) / 80;
                // One and a half sine waves across, falling from 0.8 of the half height to -0.8.
                road.push_back({std::sin(s * 3 * Pi) * halfExtent.x * 0.6f, halfExtent.y * 0.8f * (1 - 2 * s), 0});
            }
            // Left open, since closing it would add a straight run between the road's two ends.
            return CurvePath(road);
        }
    }
}
