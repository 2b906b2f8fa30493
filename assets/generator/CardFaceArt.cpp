/*
 * Paints one card face from its number. The constructor fills glyphs_ with three text masks per
 * rank, and afterwards the drawing methods only read the members and change the image they are
 * handed. Draw lays down the paper, then the corner index, then the centre art chosen by rank, and
 * this order matters because later fills cover earlier ones. Ink is the one place that turns a
 * suit into a colour, so the index, pips and court letter of a card agree.
 */
#include "CardFaceArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "Painter.h"
#include "Palette.h"
#include "SuitShapes.h"

// Sections: 1. geometry of the face  2. blank card and index  3. aces and pips
//           4. court cards
namespace {

// --- 1. geometry of the face (pixels of the 280 x 400 art) ---------------------
constexpr float kW = Palette::kCardWidth, kH = Palette::kCardHeight;
constexpr float kIndexLeft = 20, kIndexTop = 20, kRankHeight = 80;
constexpr float kIndexSuitX = 158, kIndexSuitHeight = 66;
constexpr float kSmallRankHeight = 28, kSmallSuitHeight = 22;
constexpr float kSmallIndexX = kW - 21;
// Pip grid: three columns, rows spread between kPipTop and kPipBottom.
constexpr float kPipTop = 148, kPipBottom = 350, kPipHeight = 56;
constexpr float kPipColumns[3] = {80, 140, 200};
constexpr float kPi = static_cast<float>(M_PI);

const char* RankText(int rank) {
    static const char* kText[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return kText[rank];
}

// Pip places as (column 0..2, row fraction 0..1 of the pip area).
struct Pip {
    int column;
    float row;
};

// Handles 2 to 10 pips; the default branch is the ten, so any other count would also get ten pips.
// Aces have their own drawing.
std::vector<Pip> PipLayout(int count) {
    switch (count) {
        case 2: return {{1, 0}, {1, 1}};
        case 3: return {{1, 0}, {1, 0.5f}, {1, 1}};
        case 4: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5: return {{0, 0}, {2, 0}, {1, 0.5f}, {0, 1}, {2, 1}};
        case 6: return {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}};
        case 7: return {{0, 0}, {2, 0}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}};
        case 8: return {{0, 0}, {2, 0}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {1, 0.75f}, {0, 1}, {2, 1}};
        case 9:
            return {{0, 0}, {2, 0}, {0, 1 / 3.0f}, {2, 1 / 3.0f}, {1, 0.5f},
                    {0, 2 / 3.0f}, {2, 2 / 3.0f}, {0, 1}, {2, 1}};
        default:
            // The two middle pips sit halfway between the rows at 0 and 1/3 and between those at
            // 2/3 and 1, hence 1/6 and 5/6.
            return {{0, 0}, {2, 0}, {1, 1 / 6.0f}, {0, 1 / 3.0f}, {2, 1 / 3.0f},
                    {0, 2 / 3.0f}, {2, 2 / 3.0f}, {1, 5 / 6.0f}, {0, 1}, {2, 1}};
    }
}

// The ink with a gentle top-to-bottom shading.
Paint InkPaint(const Rgba& ink, const Bounds& box) {
    // The gradient runs over the shape's own box, so a small pip gets the full shading just as a
    // large one does.
    return LinearGradient({0, box.y0}, ink, {0, box.y1}, Mix(ink, FromHex(0x000000), 0.3f));
}

// Fine diagonal lines that give the court frame a printed texture.
Shape Hatching(float pitch, float halfWidth) {
    const float k = std::sqrt(0.5f);
    return Shape(
        [=](float x, float y) {
            const float a = (x + y) * k;
            // The distance to the nearest diagonal line, less half the line's thickness, so it is
            // negative on a line.
            return std::abs(a - pitch * std::round(a / pitch)) - halfWidth;
        },
        {0, 0, kW, kH});
}

}  // namespace

// --- 2. blank card and index ------------------------------------------------------
// Cap height of DejaVu is 0.729 of the pixel size; "10" is set condensed.
CardFaceArt::CardFaceArt(FontLibrary& fonts, bool fourColours) : fourColours_(fourColours) {
    // Ranks are pushed in order, which is what lets the drawing methods index glyphs_ by rank.
    for (int rank = 0; rank < 13; ++rank) {
        const std::string text = RankText(rank);
        const char* face = text.size() > 1 ? "DejaVuSansCondensed-Bold.ttf" : "DejaVuSans-Bold.ttf";
        // Dividing a wanted capital height by 0.729 gives the font size: 80 becomes 109, 28
        // becomes 38 and 92 becomes 126 after truncation. The three masks must follow the field
        // order big, small, court.
        glyphs_.push_back({fonts.Render(face, static_cast<int>(kRankHeight / 0.729f), text),
                           fonts.Render(face, static_cast<int>(kSmallRankHeight / 0.729f), text),
                           fonts.Render("DejaVuSerif-Bold.ttf", static_cast<int>(92 / 0.729f), text)});
    }
}

Rgba CardFaceArt::Ink(int suit) const {
    if (!fourColours_) return Palette::Ink(IsRedSuit(suit));
    // Indexed by suit, so the order must match id % 4: clubs at 1 are green and diamonds at 3 are
    // blue.
    static const unsigned kInks[4] = {0x1f2737, 0x17813a, 0xcf1f33, 0x1d5bd1};
    return FromHex(kInks[suit]);
}

Image CardFaceArt::Draw(int id) const {
    // Card 43, for example, has rank 10 and suit 3, the jack of diamonds.
    const int rank = id / 4, suit = id % 4;
    Image card(Palette::kCardWidth, Palette::kCardHeight);
    DrawBlank(card);
    DrawIndex(card, rank, suit);
    if (rank == 0) {
        DrawAce(card, suit);
    } else if (rank <= 9) {
        // Ranks 1 to 9 are the cards 2 to 10.
        DrawPips(card, rank, suit);
    } else {
        DrawCourt(card, rank, suit);
    }
    return card;
}

void CardFaceArt::DrawBlank(Image& card) const {
    const float r = Palette::kCardRadius;
    Fill(card, RoundedBox(0, 0, kW, kH, r), Palette::CardEdge());
    Fill(card, RoundedBox(2.5f, 2.5f, kW - 2.5f, kH - 2.5f, r - 2.5f),
         LinearGradient({0, 0}, Palette::Paper(), {0, kH}, Palette::PaperShade()));
}

void CardFaceArt::DrawIndex(Image& card, int rank, int suit) const {
    const Rgba ink = Ink(suit);
    const std::string text = RankText(rank);
    const bool wide = text.size() > 1;
    const Image& big = glyphs_[rank].big;
    const float squeeze = wide ? 0.88f : 1.0f;
    // Font masks carry a clear margin of one pixel, and the -1 cancels it so that the ink itself
    // starts at kIndexTop.
    const float bigCentreY = kIndexTop + big.Height() / 2.0f - 1;
    DrawMask(card, big, ink, kIndexLeft + big.Width() * squeeze / 2, bigCentreY, squeeze, 1);
    const float suitWidth = kIndexSuitHeight * SuitAspect(suit);
    // The suit keeps its fixed place unless the rank is too wide, as "10" can be. A mask 130
    // pixels wide squeezed to 0.88 ends at 134.4, so the suit's left edge may not come before
    // 146.4.
    const float suitX = std::max(kIndexSuitX, kIndexLeft + big.Width() * squeeze + 12 + suitWidth / 2);
    Shape pip = SuitShape(suit, suitX, kIndexTop + kRankHeight / 2, kIndexSuitHeight);
    Fill(card, pip, InkPaint(ink, pip.Box()));

    const Image& small = glyphs_[rank].small;
    const float smallSqueeze = wide ? 0.85f : 1.0f;
    DrawMask(card, small, ink, kSmallIndexX, kH - 22 - small.Height() / 2.0f, smallSqueeze, 1, kPi);
    // Stacked upwards from the bottom: 400 - 22 - 28 - 8 - 11 puts the centre at 331. Turning the
    // card round then shows the suit below the rank, as in the large index.
    Shape smallPip = SuitShape(suit, kSmallIndexX, kH - 22 - kSmallRankHeight - 8 - kSmallSuitHeight / 2,
                               kSmallSuitHeight, kPi);
    Fill(card, smallPip, ink);
}

// --- 3. aces and pips ----------------------------------------------------------------
void CardFaceArt::DrawPip(Image& card, int suit, float cx, float cy, float height, bool flipped) const {
    Shape pip = SuitShape(suit, cx, cy, height, flipped ? kPi : 0);
    Fill(card, pip, InkPaint(Ink(suit), pip.Box()));
}

void CardFaceArt::DrawAce(Image& card, int suit) const {
    const float cx = kW / 2, cy = 252, height = 150;
    // The same suit drawn 22 pixels taller, of which only the outline is painted, so it rings the
    // ace without touching it.
    Shape halo = SuitShape(suit, cx, cy, height + 22);
    Fill(card, Outline(halo, 1.6f), WithAlpha(Ink(suit), 0.35f));
    DrawPip(card, suit, cx, cy, height, false);
}

void CardFaceArt::DrawPips(Image& card, int rank, int suit) const {
    const int count = rank + 1;
    // Nines and tens have the most rows, so their pips shrink from 56 to about 51.5 pixels.
    const float height = count >= 9 ? kPipHeight * 0.92f : kPipHeight;
    for (const Pip& p : PipLayout(count)) {
        // Row 0 lands on 148, 0.25 on 198.5, 0.5 on 249 and 1 on 350.
        const float y = kPipTop + (kPipBottom - kPipTop) * p.row;
        // The comparison is strict, so pips on the middle row stay upright and only those below it
        // are turned.
        DrawPip(card, suit, kPipColumns[p.column], y, height, p.row > 0.5f);
    }
}

// --- 4. court cards --------------------------------------------------------------------
void CardFaceArt::DrawCourt(Image& card, int rank, int suit) const {
    const Rgba ink = Ink(suit);
    // The frame starts below the index, whose J and Q reach under the line.
    const float x0 = 42, y0 = 126, x1 = kW - 42, y1 = kH - 12;
    // Red suits tint the paper with their own ink; black ones use a blue, since a dark ink would
    // only grey it.
    const Rgba tint = Mix(Palette::Paper(), IsRedSuit(suit) ? ink : FromHex(0x3a64c0), 0.09f);
    const Shape frame = RoundedBox(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 15);
    // The frame drawn next is 3 pixels smaller on each side, so what remains of this box is the
    // gold border.
    Fill(card, RoundedBox(x0, y0, x1, y1, 18), Palette::GoldDeep());
    Fill(card, frame, LinearGradient({0, y0}, Palette::Paper(), {0, y1}, tint));
    // Growing by -8 shrinks the frame, which keeps the hatching clear of the border.
    Fill(card, Intersect(Hatching(11, 0.7f), Grow(frame, -8)), WithAlpha(ink, 0.06f));
    Fill(card, Outline(RoundedBox(x0 + 9, y0 + 9, x1 - 9, y1 - 9, 10), 1.2f), WithAlpha(Palette::GoldDeep(), 0.8f));

    const float cx = kW / 2;
    DrawCrown(card, rank, IsRedSuit(suit), cx, y0 + 36);
    const Image& letter = glyphs_[rank].court;
    DrawMask(card, letter, ink, cx, y0 + 64 + letter.Height() / 2.0f);
    DrawPip(card, suit, cx, y1 - 40, 46, false);
}

// A gold crown: a five-point crown for kings, a jewelled tiara for queens
// and a three-point coronet for jacks. Its stones follow the card's colour
// (rubies on red cards, sapphires on black ones) so no black card shows red.
void CardFaceArt::DrawCrown(Image& card, int rank, bool red, float cx, float cy) const {
    // Ranks 12, 11 and 10 are king, queen and jack. At least two points are needed, because the
    // spacing divides by points - 1.
    const int points = rank == 12 ? 5 : (rank == 11 ? 5 : 3);
    const float halfWidth = rank == 12 ? 46 : (rank == 11 ? 40 : 30);
    const float top = cy - (rank == 12 ? 26 : 20), base = cy + 12;
    std::vector<Point> outline{{cx - halfWidth, base}};
    for (int i = 0; i < points; ++i) {
        // t runs from 0 to 1, so a king's tips stand at -46, -23, 0, 23 and 46 from the centre.
        const float t = static_cast<float>(i) / (points - 1);
        const float x = cx - halfWidth + 2 * halfWidth * t;
        const bool middle = i == points / 2;
        // The queen's odd tips are 10 pixels lower, giving alternate heights; the middle tip rises
        // 6 above its neighbours' line.
        const float tip = rank == 11 && (i % 2 == 1) ? top + 10 : top - (middle ? 6 : 0);
        // The valley lies half a spacing back from this tip, 11.5 pixels for a king. The first tip
        // has none before it.
        if (i > 0) outline.push_back({x - halfWidth / (points - 1), base - 18});
        outline.push_back({x, tip});
    }
    outline.push_back({cx + halfWidth, base});
    Shape crown = Union(Grow(Polygon(outline), 1.5f), RoundedBox(cx - halfWidth - 2, base - 4, cx + halfWidth + 2, base + 6, 3));
    Paint gold = LinearGradient({0, top}, Palette::Gold(), {0, base + 6}, Palette::GoldDeep());
    Fill(card, crown, gold);
    for (const Point& p : outline) {
        // Picks out the tips: valleys lie at base - 18 and the corners at base, while even the
        // queen's low tips reach base - 22. Changing the valley depth or tip heights must keep
        // this gap.
        if (p.y < base - 19) Fill(card, Circle(p.x, p.y, rank == 10 ? 4.0f : 5.0f), gold);
    }
    const Rgba stone = red ? Palette::Red() : FromHex(0x2d56c4), pearl = FromHex(0xfdf8ec);
    for (int i = -1; i <= 1; ++i) Fill(card, Circle(cx + i * halfWidth * 0.55f, base + 1, 3.2f), i == 0 ? pearl : stone);
}
