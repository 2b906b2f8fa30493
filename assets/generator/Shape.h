#pragma once
// Shapes as signed distance functions in pixel units (negative inside), each
// with a bounding box so painting only visits the pixels it may touch.
// Distances of unions and cut-outs are approximate away from the edge, which
// is all anti-aliased filling needs.

#include <functional>
#include <vector>

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Bounds Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

class Shape {
public:
    using Distance = std::function<float(float x, float y)>;

    Shape(Distance distance, Bounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float operator()(float x, float y) const { return distance_(x, y); }
    const Bounds& Box() const { return bounds_; }

private:
    Distance distance_;
    Bounds bounds_;
};

// --- primitives ---------------------------------------------------------------
Shape Circle(float cx, float cy, float radius);
Shape RoundedBox(float x0, float y0, float x1, float y1, float radius);
// A stroke from a to b with round caps.
Shape Segment(Point a, Point b, float halfWidth);
// A closed polygon (either winding).
Shape Polygon(std::vector<Point> points);
// A ring of the given centre radius and half width, between angles a0..a1
// (radians, clockwise on screen from +x) with round ends.
Shape Arc(float cx, float cy, float radius, float halfWidth, float a0, float a1);

// An arc from a0 to a1 (clockwise on screen) ending in an arrow head at a1
// that points along the direction of travel.
Shape CircularArrow(float cx, float cy, float radius, float halfWidth, float a0, float a1, float headLength,
                    float headHalfBase);

// --- combinations ---------------------------------------------------------------
Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
// Union that blends the two shapes with a fillet of size k.
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape Subtract(const Shape& a, const Shape& cut);
Shape Intersect(const Shape& a, const Shape& b);
// The outline of a shape: a band of half width w around its edge.
Shape Outline(const Shape& s, float halfWidth);
// Grows (positive) or shrinks the shape by `by` pixels.
Shape Grow(const Shape& s, float by);

// --- placement ------------------------------------------------------------------
// Places a shape drawn in its own units: scaled by `scale`, then turned by
// `angle` radians, then moved to (x, y).
Shape Place(const Shape& s, float x, float y, float scale, float angle = 0);
// Stretches horizontally by sx and vertically by sy about the origin (the
// distance is scaled by the smaller factor, which keeps edges soft enough).
Shape Stretch(const Shape& s, float sx, float sy);
