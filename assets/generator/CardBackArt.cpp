/*
 * Draws a card back as a stack of layers, each fill covering part of the one before: rim, cream
 * border, coloured field, lattice, gold frames, then the medallion with its suits. The lattice
 * shapes are distance functions, negative inside, built on one shared measure of how far a point
 * lies from the diagonal lines. Only the four colours of a style differ between backs; the
 * geometry is the same for each number.
 */
#include "CardBackArt.h"

#include <cmath>
#include <utility>

#include "Painter.h"
#include "Palette.h"
#include "SuitShapes.h"

namespace {

constexpr float kW = Palette::kCardWidth, kH = Palette::kCardHeight;

// Distances of a point from the nearest lines of each of the two families at
// +-45 degrees, every `pitch` pixels, crossing at the card centre.
std::pair<float, float> LatticeDistances(float x, float y, float pitch) {
    // k is the cosine of 45 degrees, which makes a and c real pixel distances from the two
    // diagonals through the centre.
    const float cx = kW / 2, cy = kH / 2, k = std::sqrt(0.5f);
    const float a = (x - cx + y - cy) * k, c = (x - cx - y + cy) * k;
    return {std::abs(a - pitch * std::round(a / pitch)), std::abs(c - pitch * std::round(c / pitch))};
}

// The lattice lines.
Shape Lattice(const Bounds& box, float pitch, float halfWidth) {
    return Shape(
        [=](float x, float y) {
            const auto [da, dc] = LatticeDistances(x, y, pitch);
            // The nearer family decides, so a point on either line counts as inside.
            return std::min(da, dc) - halfWidth;
        },
        box);
}

// Small diamonds where the lattice lines cross.
Shape LatticeNodes(const Bounds& box, float pitch, float size) {
    return Shape(
        [=](float x, float y) {
            const auto [da, dc] = LatticeDistances(x, y, pitch);
            // Both distances must stay below the size, which leaves a square turned by 45 degrees
            // at each crossing.
            return std::max(da, dc) - size;
        },
        box);
}

}  // namespace

Image CardBackArt::Draw(int number) {
    // Field centre, field edge, lattice and medallion colours of each back.
    static const unsigned kStyles[kBacks][4] = {{0x2d5fc4, 0x12286a, 0xa9c6ff, 0x0f2257},
                                                {0xc8323f, 0x6e0f1b, 0xffb3b8, 0x5a0c16},
                                                {0x2a9a5a, 0x0d4d2a, 0xb0f0c8, 0x0a3d20},
                                                {0x3a3f4a, 0x101216, 0xe9c46a, 0x0b0c10}};
    // Numbers past the last back wrap round, so 5 draws style 1; the number must not be negative.
    const unsigned* style = kStyles[number % kBacks];
    const Rgba lattice = FromHex(style[2]), medallion = FromHex(style[3]);
    Image img(Palette::kCardWidth, Palette::kCardHeight);
    const float r = Palette::kCardRadius;
    Fill(img, RoundedBox(0, 0, kW, kH, r), Palette::CardEdge());
    // Inset and radius shrink by the same 2.5 pixels, so the rim keeps its width round the
    // corners.
    Fill(img, RoundedBox(2.5f, 2.5f, kW - 2.5f, kH - 2.5f, r - 2.5f), FromHex(0xf8f5ee));

    const Shape field = RoundedBox(13, 13, kW - 13, kH - 13, r - 9);
    Fill(img, field, RadialGradient({kW / 2, kH * 0.45f}, 250, FromHex(style[0]), FromHex(style[1])));
    const Shape inside = RoundedBox(29, 29, kW - 29, kH - 29, r - 18);
    // The lattice only has a rectangular box, so the intersection is what trims it to the rounded
    // corners.
    Fill(img, Intersect(Lattice(inside.Box(), 26, 1.1f), inside), WithAlpha(lattice, 0.3f));
    Fill(img, Intersect(LatticeNodes(inside.Box(), 26, 3.2f), inside), WithAlpha(Mix(lattice, Palette::White(), 0.5f), 0.45f));
    Fill(img, Outline(RoundedBox(23, 23, kW - 23, kH - 23, r - 15), 1.6f), Palette::Gold());
    Fill(img, Outline(RoundedBox(29, 29, kW - 29, kH - 29, r - 18), 0.8f), WithAlpha(Palette::Gold(), 0.6f));

    const float cx = kW / 2, cy = kH / 2;
    // The shadow goes down first and 3 pixels lower, so the disc hides all but its lower edge.
    SoftFill(img, Circle(cx, cy + 3, 56), WithAlpha(FromHex(0x050c22), 0.5f), 6);
    Fill(img, Circle(cx, cy, 56), RadialGradient({cx, cy - 20}, 70, FromHex(style[0]), medallion));
    Fill(img, Outline(Circle(cx, cy, 56), 2.2f), Palette::Gold());
    Fill(img, Outline(Circle(cx, cy, 49), 0.9f), WithAlpha(Palette::Gold(), 0.7f));
    const Paint gold = LinearGradient({0, cy - 40}, Palette::Gold(), {0, cy + 40}, Palette::GoldDeep());
    const float reach = 27;
    const float offsets[4][2] = {{0, -reach}, {reach, 0}, {0, reach}, {-reach, 0}};
    for (int suit = 0; suit < 4; ++suit) Fill(img, SuitShape(suit, cx + offsets[suit][0], cy + offsets[suit][1], 24), gold);
    Fill(img, Polygon({{cx, cy - 7}, {cx + 7, cy}, {cx, cy + 7}, {cx - 7, cy}}), gold);
    return img;
}
