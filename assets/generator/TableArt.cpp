/*
 * Paints the table felt and the slot, halo and shadow pictures, each into a new Image. The felt is
 * computed pixel by pixel from a radial gradient and hashed noise with fixed seeds, so equal
 * arguments give an equal picture. The slot pictures start from one shared card outline and lay a
 * letter or symbol over it in a common translucent white. The halo and shadow use canvases larger
 * than the card, which leaves room for their blur.
 */
#include "TableArt.h"

#include <cmath>
#include <cstdint>

#include "Painter.h"
#include "Palette.h"

namespace {

constexpr float kW = Palette::kCardWidth, kH = Palette::kCardHeight;

// A repeatable pseudo-random value in 0..1 for an integer lattice point.
float Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products
    // still give a repeatable value.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Smoothly interpolated value noise with cells of `cell` pixels.
float ValueNoise(float x, float y, float cell, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    // Floor rather than a plain cast, so cells left of or above zero keep the same size and
    // direction as the others.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // The smoothing curve is flat at both ends, which hides creases along the cell borders; 0.25
    // becomes about 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

Image EmptyPlace() {
    Image img(Palette::kCardWidth, Palette::kCardHeight);
    const Shape place = RoundedBox(3, 3, kW - 3, kH - 3, Palette::kCardRadius - 2);
    Fill(img, place, WithAlpha(FromHex(0x000000), 0.12f));
    Fill(img, Outline(place, 2.2f), WithAlpha(Palette::White(), 0.38f));
    return img;
}

const Rgba kMark = {1, 1, 1, 0.3f};

}  // namespace

Image TableArt::Background(int number, int width, int height) {
    // Centre, edge and corner colours of each felt.
    static const unsigned kFelts[kBackgrounds][3] = {{0x2c8a4c, 0x0d4a27, 0x06301a},
                                                     {0x2d6fb0, 0x123a6e, 0x081f42},
                                                     {0x9a2a3a, 0x55101d, 0x33070f},
                                                     {0x3f5560, 0x1c2a31, 0x0e171c}};
    // Numbers past the last felt start over, so 5 picks the same felt as 1; the number must not be
    // negative.
    const unsigned* felt = kFelts[number % kBackgrounds];
    Image img(width, height);
    const Rgba centre = FromHex(felt[0]), edge = FromHex(felt[1]), corner = FromHex(felt[2]);
    const float cx = width * 0.5f, cy = height * 0.42f;
    // Distance from the gradient's centre, which lies above the middle, to a lower corner. Since y
    // is squeezed by 0.8 below, that corner of a 1080 x 2340 picture gets d of about 0.83, not 1.
    const float reach = std::hypot(width * 0.5f, height * 0.58f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = std::hypot(x - cx, (y - cy) * 0.8f) / reach;
            Rgba c = Mix(centre, edge, std::min(1.0f, d * 1.1f));
            c = Mix(c, corner, std::clamp((d - 0.75f) * 2.0f, 0.0f, 1.0f) * 0.8f);
            // Subtracting 0.5 centres the noise on zero. With the grain, k stays within about 0.94
            // to 1.06, and scaling all channels alike keeps the hue.
            const float mottle = (ValueNoise(x, y, 90, 1) - 0.5f) * 0.05f + (ValueNoise(x, y, 14, 2) - 0.5f) * 0.03f;
            const float grain = (Hash(x, y, 3) - 0.5f) * 0.035f;
            const float k = 1 + mottle + grain;
            img.Blend(x, y, {c.r * k, c.g * k, c.b * k, 1}, 1);
        }
    }
    return img;
}

Image TableArt::LetterSlot(const char* letter) {
    Image img = EmptyPlace();
    const Image mask = fonts_.Render("DejaVuSerif-Bold.ttf", 150, letter);
    DrawMask(img, mask, kMark, kW / 2, kH / 2);
    return img;
}

Image TableArt::PileSlot() { return LetterSlot("K"); }

Image TableArt::FoundationSlot() { return LetterSlot("A"); }

Image TableArt::StockEmpty() {
    Image img = EmptyPlace();
    const float pi = static_cast<float>(M_PI);
    Fill(img, CircularArrow(kW / 2, kH / 2, 56, 9, -pi * 0.2f, pi * 1.3f, 30, 24), kMark);
    return img;
}

Image TableArt::StockBlock() {
    Image img = EmptyPlace();
    // k is the cosine of 45 degrees, so the bar's ends lie on the ring's circle, about 39.6 px
    // from the centre each way.
    const float cx = kW / 2, cy = kH / 2, r = 56, k = std::sqrt(0.5f);
    Fill(img, Union(Outline(Circle(cx, cy, r), 9), Segment({cx - r * k, cy - r * k}, {cx + r * k, cy + r * k}, 9)),
         kMark);
    return img;
}

Image TableArt::Glow() {
    Image img(340, 460);
    const Shape card = RoundedBox(30, 30, 310, 430, Palette::kCardRadius);
    // Wide to narrow: the dim, broad halo goes down first so that the brighter rim and the thin
    // outline stay on top.
    SoftFill(img, Subtract(Grow(card, 8), Grow(card, -6)), WithAlpha(FromHex(0xffb81f), 0.9f), 8);
    SoftFill(img, Subtract(Grow(card, 3), Grow(card, -3)), WithAlpha(FromHex(0xffe07a), 0.9f), 3);
    Fill(img, Outline(card, 1.5f), WithAlpha(FromHex(0xfff6d0), 0.95f));
    return img;
}

Image TableArt::Shadow() {
    Image img(328, 448);
    SoftFill(img, RoundedBox(24, 32, 304, 432, Palette::kCardRadius), WithAlpha(FromHex(0x000000), 0.45f), 8);
    return img;
}
