/*
 * A plain value type whose operations work on all four channels alike and do not clamp their
 * results.
 */
#pragma once
// An RGBA colour with channels from 0 to 1 (alpha 1 is opaque).

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Tints channel by channel: white changes nothing, and two alphas of 0.5 give 0.25.
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend bool operator==(Color x, Color y) = default;
};

// A t outside 0 to 1 runs past the ends: from 0 to 1, t = 1.5 gives 1.5.
inline Color Lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
