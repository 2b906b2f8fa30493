/*
 * Works component by component on copies; equality compares the floats exactly, so values that
 * differ only by rounding are unequal.
 */
#pragma once
// A 2-float vector: sizes, paddings, screen positions.

struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};
