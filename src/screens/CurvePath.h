#pragma once
// A curve of our own for the win cinematics: a polyline through points,
// walked by the share of its length (0 at the first point, 1 at the last;
// a closed curve returns to its first point), and the shapes the cinematics
// draw, centred on the origin and sized to fit a half extent.

#include <vector>

#include "base/Vector2.h"
#include "base/Vector3.h"

class CurvePath {
public:
    CurvePath() = default;
    explicit CurvePath(std::vector<Vector3> points, bool closed = false);

    // The point at that share of the length (clamped to 0..1).
    Vector3 At(float ratio) const;
    float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }

    static CurvePath Circle(float radius);
    // Shape curves by number: 0 diamond, 1 clubs, 2 heart, 3 spade, 4 crown, 5 highway.
    static CurvePath Shape(int index, Vector2 halfExtent);

private:
    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // running length at each point
};
