#pragma once
// Card faces: white rounded cards with a large rank and suit in
// the top-left corner (readable in the strip a covering card leaves), a small
// upside-down index in the bottom-right corner, and centre art: one large suit
// for aces, classic pip patterns for 2-10, a framed letter for court cards.

#include "FontLibrary.h"
#include "Image.h"

class CardFaceArt {
public:
    // Two colours: black spades and clubs, red hearts and diamonds. Four
    // colours: clubs green and diamonds blue besides, for easier reading.
    CardFaceArt(FontLibrary& fonts, bool fourColours) : fonts_(fonts), fourColours_(fourColours) {}

    // Card `id` 0..51: rank id / 4 (0 ace .. 12 king), suit id % 4.
    Image Draw(int id);

private:
    Rgba Ink(int suit) const;
    void DrawBlank(Image& card);
    void DrawIndex(Image& card, int rank, int suit);
    void DrawPip(Image& card, int suit, float cx, float cy, float height, bool flipped);
    void DrawAce(Image& card, int suit);
    void DrawPips(Image& card, int rank, int suit);
    void DrawCourt(Image& card, int rank, int suit);
    void DrawCrown(Image& card, int rank, bool red, float cx, float cy);

    FontLibrary& fonts_;
    bool fourColours_;
};
