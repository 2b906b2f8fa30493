#pragma once
// The table: the felt background and the pieces drawn on it (empty pile,
// foundation and stock places, the hint glow and the drag shadow).

#include "FontLibrary.h"
#include "Image.h"

class TableArt {
public:
    explicit TableArt(FontLibrary& fonts) : fonts_(fonts) {}

    // Number of table backgrounds: 0 green, 1 blue, 2 burgundy, 3 slate.
    static constexpr int kBackgrounds = 4;
    // Opaque felt of background `number`: a radial gradient with fine fibre
    // noise and a soft vignette; 1080 x 2340 covers the tallest phones, the
    // game crops it.
    static Image Background(int number, int width, int height);
    // Card-sized (280 x 400) outlines of empty places.
    Image PileSlot();        // faint "K": only a king may start an empty pile
    Image FoundationSlot();  // faint "A": foundations start with an ace
    static Image StockEmpty();  // a circular arrow: tapping recycles the waste
    static Image StockBlock();  // a "no more" sign: nothing left to turn
    // A soft golden halo around a card-sized hole, 340 x 460; drawn behind a
    // card it lights the card's edges. Nine-slice corners: 70 px.
    static Image Glow();
    // The blurred shadow of a card, 328 x 448, the card's place centred in it
    // and the shadow cast 8 px down.
    static Image Shadow();

private:
    Image LetterSlot(const char* letter);

    FontLibrary& fonts_;
};
