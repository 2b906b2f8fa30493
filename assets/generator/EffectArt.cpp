/*
 * Composes small effect sprites on clear images, working from the blurred layers up to the crisp
 * shape. The soft fills must come first, or they would veil the symbol they are meant to surround.
 */
#include "EffectArt.h"

#include <cmath>
#include <vector>

#include "Painter.h"
#include "Palette.h"
#include "SuitShapes.h"

Image EffectArt::ScoreLabel() {
    Image img(180, 72);
    SoftFill(img, RoundedBox(8, 10, 172, 66, 28), WithAlpha(FromHex(0x000000), 0.35f), 3);
    const Shape pill = RoundedBox(6, 6, 174, 62, 28);
    Fill(img, pill, LinearGradient({0, 6}, FromHex(0xffd866), {0, 62}, FromHex(0xe8901c)));
    // The highlight is cut to the pill so that it cannot spill over the rounded ends.
    Fill(img, Intersect(RoundedBox(12, 9, 168, 34, 14), pill), WithAlpha(Palette::White(), 0.22f));
    Fill(img, Outline(pill, 1.2f), WithAlpha(FromHex(0xfff4c4), 0.9f));
    return img;
}

Image EffectArt::Particle(int suit) {
    Image img(64, 64);
    const Rgba halo = IsRedSuit(suit) ? FromHex(0xff4d5e) : FromHex(0x7fb2ff);
    const Rgba core = IsRedSuit(suit) ? FromHex(0xffe3e6) : FromHex(0xf2f7ff);
    SoftFill(img, Circle(32, 32, 14), WithAlpha(halo, 0.75f), 7);
    const Shape symbol = SuitShape(suit, 32, 32, 38);
    SoftFill(img, Grow(symbol, 1), WithAlpha(halo, 1.0f), 3);
    Fill(img, symbol, core);
    return img;
}

Image EffectArt::Spark() {
    Image img(64, 64);
    SoftFill(img, Circle(32, 32, 6), WithAlpha(Palette::White(), 0.6f), 7);
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(M_PI) * i / 4 - static_cast<float>(M_PI) / 2;
        // Points alternate between radius 28 and 5, starting straight up: the first is (32, 4),
        // the next about (35.5, 28.5). Eight points thus give four thin rays.
        const float r = i % 2 == 0 ? 28.0f : 5.0f;
        star.push_back({32 + r * std::cos(a), 32 + r * std::sin(a)});
    }
    const Shape shape = Polygon(star);
    SoftFill(img, shape, WithAlpha(Palette::White(), 0.7f), 2);
    Fill(img, shape, Palette::White());
    return img;
}
