#pragma once
// Card faces: white rounded cards with a large rank and suit in
// the top-left corner (readable in the strip a covering card leaves), a small
// upside-down index in the bottom-right corner, and centre art: one large suit
// for aces, classic pip patterns for 2-10, a framed letter for court cards.

#include <vector>

#include "FontLibrary.h"
#include "Image.h"

class CardFaceArt {
public:
    // Two colours: black spades and clubs, red hearts and diamonds. Four
    // colours: clubs green and diamonds blue besides, for easier reading.
    // Renders every glyph it needs up front, so Draw may run on several threads.
    CardFaceArt(FontLibrary& fonts, bool fourColours);

    // Card `id` 0..51: rank id / 4 (0 ace .. 12 king), suit id % 4.
    Image Draw(int id) const;

private:
    // The masks of one rank: the corner index, the small mirrored index and
    // the letter of a court card.
    struct RankGlyphs {
        Image big, small, court;
    };

    Rgba Ink(int suit) const;
    void DrawBlank(Image& card) const;
    void DrawIndex(Image& card, int rank, int suit) const;
    void DrawPip(Image& card, int suit, float cx, float cy, float height, bool flipped) const;
    void DrawAce(Image& card, int suit) const;
    void DrawPips(Image& card, int rank, int suit) const;
    void DrawCourt(Image& card, int rank, int suit) const;
    void DrawCrown(Image& card, int rank, bool red, float cx, float cy) const;

    bool fourColours_;
    std::vector<RankGlyphs> glyphs_;  // by rank
};
