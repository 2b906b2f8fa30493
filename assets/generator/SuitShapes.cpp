#include "SuitShapes.h"

#include <algorithm>
#include <cmath>

// Every symbol is first built in unit space: centred on the origin, one unit
// tall (y from -0.5 at the top to 0.5 at the bottom).
namespace {

float Dot2(float x, float y) { return x * x + y * y; }

// The classic heart outline: tip at (0, 0), lobes up (y up), 1.1036 tall.
float HeartRaw(float px, float py) {
    px = std::abs(px);
    if (py + px > 1.0f) return std::sqrt(Dot2(px - 0.25f, py - 0.75f)) - std::sqrt(2.0f) / 4.0f;
    const float m = 0.5f * std::max(px + py, 0.0f);
    return std::sqrt(std::min(Dot2(px, py - 1.0f), Dot2(px - m, py - m))) * (px - py > 0 ? 1.0f : -1.0f);
}

constexpr float kHeartHeight = 1.1036f;
constexpr float kHeartSlim = 0.9f;  // narrows the lobes a little

Shape UnitHeart() {
    return Shape(
        [](float u, float v) {
            return HeartRaw(u * kHeartHeight / kHeartSlim, (0.5f - v) * kHeartHeight) / kHeartHeight * kHeartSlim;
        },
        {-0.5f, -0.5f, 0.5f, 0.5f});
}

// Points along a quadratic curve from a to b bending towards c, without b.
void Curve(std::vector<Point>& out, Point a, Point c, Point b, int steps = 10) {
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / steps, s = 1 - t;
        out.push_back({s * s * a.x + 2 * s * t * c.x + t * t * b.x, s * s * a.y + 2 * s * t * c.y + t * t * b.y});
    }
}

// The flared foot shared by spades and clubs, from the body's middle down.
Shape Stem(float top, float halfFoot) {
    std::vector<Point> p;
    Curve(p, {-0.035f, top}, {-0.04f, 0.40f}, {-halfFoot, 0.5f});
    p.push_back({-halfFoot, 0.5f});
    Curve(p, {halfFoot, 0.5f}, {0.04f, 0.40f}, {0.035f, top});
    p.push_back({0.035f, top});
    return Polygon(std::move(p));
}

Shape UnitSpade() {
    const float bodyHeight = 0.76f, bodyCentre = -0.5f + bodyHeight / 2;
    Shape body = Place(UnitHeart(), 0, bodyCentre, bodyHeight, static_cast<float>(M_PI));
    return SmoothUnion(body, Stem(0.05f, 0.19f), 0.05f);
}

Shape UnitClub() {
    const float r = 0.205f;
    Shape leaves = Union({Circle(0, -0.5f + r, r), Circle(-0.235f, 0.04f, r), Circle(0.235f, 0.04f, r)});
    Shape heart = SmoothUnion(leaves, Circle(0, -0.02f, 0.11f), 0.08f);
    return SmoothUnion(heart, Stem(0.0f, 0.19f), 0.04f);
}

Shape UnitDiamond() {
    const float w = 0.39f, bow = 0.055f;
    std::vector<Point> p;
    Curve(p, {0, -0.5f}, {w / 2 - bow, -0.25f + bow * 0.6f}, {w, 0});
    Curve(p, {w, 0}, {w / 2 - bow, 0.25f - bow * 0.6f}, {0, 0.5f});
    Curve(p, {0, 0.5f}, {-w / 2 + bow, 0.25f - bow * 0.6f}, {-w, 0});
    Curve(p, {-w, 0}, {-w / 2 + bow, -0.25f + bow * 0.6f}, {0, -0.5f});
    return Polygon(std::move(p));
}

const Shape& UnitSuit(int suit) {
    static const Shape kShapes[4] = {UnitSpade(), UnitClub(), UnitHeart(), UnitDiamond()};
    return kShapes[std::clamp(suit, 0, 3)];
}

}  // namespace

Shape SuitShape(int suit, float cx, float cy, float height, float angle) {
    return Place(UnitSuit(suit), cx, cy, height, angle);
}

float SuitAspect(int suit) {
    static const float kAspect[4] = {0.86f, 0.9f, 0.98f, 0.78f};
    return kAspect[std::clamp(suit, 0, 3)];
}

bool IsRedSuit(int suit) { return suit == 2 || suit == 3; }
