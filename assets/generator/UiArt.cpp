/*
 * Draws the interface pictures from geometric shapes: backgrounds are filled directly, while each
 * icon is a function returning one Shape in a 96 x 96 frame. A single map ties icon names to those
 * functions, and both the name list and the lookup read it, so one new entry makes an icon listed
 * and drawable. An icon is filled once in plain white, so inner detail has to be cut out of the
 * shape rather than painted over it.
 */
#include "UiArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "Painter.h"
#include "Palette.h"
#include "SuitShapes.h"

// Sections: 1. backgrounds  2. icons (each a shape in a 96 x 96 frame)
namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kLine = 5;  // half width of icon strokes

Rgba Grey(float v) { return {v, v, v, 1}; }

// A filled triangular arrow head with its tip at `tip`, pointing along `angle`.
Shape ArrowHead(Point tip, float angle, float length, float halfBase) {
    // s is d turned by a quarter turn and spreads the base to both sides. For the undo arrow, tip
    // (12, 34) with angle pi and length 24 puts the base at x = 36, from y = 17 to 51.
    const Point d{std::cos(angle), std::sin(angle)}, s{-d.y, d.x};
    const Point back{tip.x - d.x * length, tip.y - d.y * length};
    return Grow(Polygon({tip, {back.x + s.x * halfBase, back.y + s.y * halfBase}, {back.x - s.x * halfBase, back.y - s.y * halfBase}}), 1.5f);
}

Shape Box(float x0, float y0, float x1, float y1, float r) { return RoundedBox(x0, y0, x1, y1, r); }

Shape Undo() {
    // The half circle around (58, 54) with radius 20 ends at y = 34 and y = 74, exactly where the
    // two straight strokes meet it. The upper stroke starts at x = 34, inside the arrow head, so
    // no gap shows.
    return Union({Segment({34, 34}, {58, 34}, kLine), Arc(58, 54, 20, kLine, -kPi / 2, kPi / 2),
                  Segment({58, 74}, {34, 74}, kLine), ArrowHead({12, 34}, kPi, 24, 17)});
}

Shape Replay() { return CircularArrow(48, 50, 29, kLine, -kPi * 0.2f, kPi * 1.3f, 19, 15); }

Shape Hint() {
    const Shape bulb = SmoothUnion(Circle(48, 38, 25), Polygon({{34, 50}, {62, 50}, {58, 68}, {38, 68}}), 6);
    // With y growing downwards, angles from pi to 1.5 pi lie at the upper left, which is where the
    // glint is cut from the bulb.
    return Union({Subtract(bulb, Arc(48, 38, 15, 2.8f, kPi * 1.05f, kPi * 1.45f)), Box(36, 72, 60, 79, 3.5f), Box(40, 83, 56, 90, 3.5f)});
}

Shape NewGame() {
    // Both cards are built around the origin so that Place tilts them about their own centres.
    const Shape front = Place(Box(-20, -28, 20, 28, 6), 56, 52, 1, 0.14f);
    // Taking away the front card grown by 5 leaves a clear gap; without it the two white cards
    // would merge into one blot.
    const Shape back = Subtract(Outline(Place(Box(-19, -27, 19, 27, 6), 38, 44, 1, -0.3f), 4), Grow(front, 5));
    const Shape plus = Union(Segment({56, 40}, {56, 64}, 4.5f), Segment({44, 52}, {68, 52}, 4.5f));
    return Union(back, Subtract(front, plus));
}

Shape AutoComplete() {
    return Grow(Polygon({{58, 6}, {22, 52}, {45, 52}, {34, 90}, {74, 40}, {51, 40}, {66, 6}}), 1.5f);
}

Shape HowToWin() {
    return Union(Outline(Circle(48, 48, 38), 4.5f), Grow(Polygon({{40, 31}, {40, 65}, {67, 48}}), 3));
}

Shape Mode() {
    return Union({Box(14, 14, 44, 44, 8), Box(52, 14, 82, 44, 8), Box(14, 52, 44, 82, 8), Box(52, 52, 82, 82, 8)});
}

Shape Pause() { return Union(Box(24, 18, 41, 78, 5), Box(55, 18, 72, 78, 5)); }
Shape Play() { return Grow(Polygon({{30, 20}, {30, 76}, {76, 48}}), 4); }
Shape Stop() { return Box(22, 22, 74, 74, 9); }
Shape Close() { return Union(Segment({24, 24}, {72, 72}, 6), Segment({72, 24}, {24, 72}, 6)); }

Shape Back() {
    return Union({Segment({20, 48}, {78, 48}, 5.5f), Segment({20, 48}, {44, 24}, 5.5f), Segment({20, 48}, {44, 72}, 5.5f)});
}

Shape Settings() {
    std::vector<Shape> parts{Circle(48, 48, 28)};
    // Teeth at 45 degree steps. They reach in to 22 from the centre while the disc has radius 28,
    // so they overlap it and join without a seam.
    for (int i = 0; i < 8; ++i) parts.push_back(Place(Box(-8, -42, 8, -22, 3), 48, 48, 1, i * kPi / 4));
    return Subtract(Union(parts), Circle(48, 48, 12));
}

Shape Stats() { return Union({Box(14, 52, 32, 82, 4), Box(39, 30, 57, 82, 4), Box(64, 12, 82, 82, 4)}); }

Shape Daily() {
    // Pulling the page in by 4.5 before stroking keeps the border inside the page's edge. The
    // header band is intersected with the page so that its top corners stay rounded.
    const Shape page = Box(12, 20, 84, 86, 10);
    std::vector<Shape> parts{Outline(Grow(page, -kLine + 0.5f), kLine - 0.5f),
                             Intersect(page, Box(12, 20, 84, 40, 0)), Segment({32, 10}, {32, 26}, 4.5f),
                             Segment({64, 10}, {64, 26}, 4.5f)};
    for (int row = 0; row < 2; ++row) {
        // Cells are 12 units square, spaced 17 across and 16 down, so the last one ends at (71,
        // 76), inside the page.
        for (int col = 0; col < 3; ++col) parts.push_back(Box(25 + col * 17.0f, 48 + row * 16.0f, 37 + col * 17.0f, 60 + row * 16.0f, 2.5f));
    }
    return Union(parts);
}

Shape Themes() {
    // The board is stretched before the bite is removed, so the bite stays round.
    const Shape board = Subtract(Stretch(Circle(0, 0, 38), 1.08f, 0.94f), Circle(30, 24, 15));
    const Shape placed = Place(board, 46, 48, 1);
    return Subtract(placed, Union({Circle(28, 40, 7), Circle(40, 23, 7), Circle(59, 22, 7), Circle(31, 60, 7), Circle(52, 66, 7)}));
}

Shape Trophy() {
    // The box starts at the circle's centre line and keeps only its lower half. The bowl therefore
    // ends at y = 46, and the stem starts at 44 to overlap it.
    const Shape bowl = Union(Box(24, 12, 72, 22, 3), Intersect(Circle(48, 22, 24), Box(24, 22, 72, 50, 0)));
    return Union({bowl, Arc(26, 32, 11, 4, kPi * 0.5f, kPi * 1.5f), Arc(70, 32, 11, 4, -kPi * 0.5f, kPi * 0.5f),
                  Box(43, 44, 53, 68, 2), Box(30, 66, 66, 76, 4), Box(24, 76, 72, 84, 3)});
}

Shape Check() { return Union(Segment({18, 50}, {39, 71}, 6.5f), Segment({39, 71}, {80, 28}, 6.5f)); }

Shape Sound() {
    return Union({Grow(Polygon({{14, 38}, {28, 38}, {46, 22}, {46, 74}, {28, 58}, {14, 58}}), 2),
                  Arc(48, 48, 17, 4.5f, -0.8f, 0.8f), Arc(48, 48, 31, 4.5f, -0.85f, 0.85f)});
}

Shape Music() {
    // One tilted oval serves both notes. The second head, its stem and the beam's right end are
    // all shifted by 38 across and 10 up, so moving one means moving the others.
    const Shape head = Stretch(Circle(0, 0, 1), 13, 10);
    return Union({Place(head, 32, 72, 1, -0.35f), Place(head, 70, 62, 1, -0.35f), Segment({43, 70}, {43, 24}, 4),
                  Segment({81, 60}, {81, 14}, 4), Grow(Polygon({{43, 20}, {81, 10}, {81, 22}, {43, 32}}), 1)});
}

Shape Bell() {
    const Shape body = SmoothUnion(Circle(48, 40, 22), Polygon({{26, 42}, {70, 42}, {78, 66}, {18, 66}}), 4);
    return Union({body, Box(14, 64, 82, 72, 4), Circle(48, 80, 7), Circle(48, 16, 5)});
}

Shape Lock() {
    const Shape body = Subtract(Box(20, 42, 76, 86, 8), Union(Circle(48, 60, 6), Box(45, 60, 51, 74, 2)));
    // The upper half circle ends at x = 31 and x = 65, where the straight legs take over and run
    // down into the body, which starts at y = 42.
    return Union({body, Arc(48, 38, 17, 5, kPi, 2 * kPi), Segment({31, 38}, {31, 46}, 5), Segment({65, 38}, {65, 46}, 5)});
}

Shape Video() { return Subtract(Box(10, 22, 86, 74, 12), Grow(Polygon({{41, 35}, {41, 61}, {62, 48}}), 2)); }

Shape Star() {
    std::vector<Point> p;
    for (int i = 0; i < 10; ++i) {
        // Even steps are tips and odd steps are notches, 36 degrees apart from the top. The centre
        // sits at 51 because the top tip reaches 42 up, but the lowest tips only about 34 down.
        const float a = -kPi / 2 + i * kPi / 5, r = i % 2 == 0 ? 42.0f : 18.0f;
        p.push_back({48 + r * std::cos(a), 51 + r * std::sin(a)});
    }
    return Grow(Polygon(p), 2);
}

Shape Leaderboard() { return Union({Box(10, 48, 34, 84, 4), Box(37, 22, 59, 84, 4), Box(62, 58, 86, 84, 4)}); }

// Stores functions, not shapes, so an icon's geometry is built only when it is asked for. The map
// also sorts the names, which fixes the order of the name list.
const std::map<std::string, std::function<Shape()>>& Icons() {
    static const std::map<std::string, std::function<Shape()>> kIcons = {
        {"undo", Undo},         {"hint", Hint},       {"newgame", NewGame},   {"replay", Replay},
        {"autocomplete", AutoComplete}, {"howtowin", HowToWin}, {"mode", Mode}, {"pause", Pause},
        {"play", Play},         {"stop", Stop},       {"close", Close},       {"back", Back},
        {"settings", Settings}, {"stats", Stats},     {"daily", Daily},       {"themes", Themes},
        {"trophy", Trophy},     {"check", Check},     {"sound", Sound},       {"music", Music},
        {"notification", Bell}, {"lock", Lock},       {"video", Video},       {"star", Star},
        {"leaderboard", Leaderboard}};
    return kIcons;
}

}  // namespace

// --- 1. backgrounds ---------------------------------------------------------------
Image UiArt::Button() {
    Image img(256, 112);
    // The darker box goes first and the face covers all but a strip below y = 105, which becomes
    // the lip.
    Fill(img, Box(0, 6, 256, 112, 40), Grey(0.78f));
    Fill(img, Box(0, 0, 256, 105, 40), LinearGradient({0, 0}, Grey(1), {0, 105}, Grey(0.93f)));
    return img;
}

Image UiArt::Panel() {
    Image img(192, 192);
    Fill(img, Box(0, 0, 192, 192, 48), Grey(1));
    return img;
}

Image UiArt::ToggleTrack() {
    Image img(128, 72);
    Fill(img, Box(0, 0, 128, 72, 36), Grey(1));
    return img;
}

Image UiArt::ToggleKnob() {
    Image img(64, 64);
    // The shadow is painted before the knob and 2 px lower, so only its soft rim shows.
    SoftFill(img, Circle(32, 34, 26), WithAlpha(Grey(0), 0.35f), 3);
    Fill(img, Circle(32, 32, 26), Grey(1));
    return img;
}

Image UiArt::Disc() {
    Image img(112, 112);
    Fill(img, Circle(56, 56, 56), Grey(1));
    return img;
}

// --- 2. icons ----------------------------------------------------------------------
std::vector<std::string> UiArt::IconNames() {
    std::vector<std::string> names;
    for (const auto& [name, draw] : Icons()) names.push_back(name);
    return names;
}

Image UiArt::Icon(const std::string& name) {
    Image img(96, 96);
    const auto it = Icons().find(name);
    // An unknown name is not an error: the picture comes back fully transparent.
    if (it != Icons().end()) Fill(img, it->second(), Grey(1));
    return img;
}
