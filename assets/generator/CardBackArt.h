#pragma once
// Card backs: a deep field with a fine diagonal lattice, a cream border, a
// gold inner frame and a medallion with the four suits.

#include "Image.h"

class CardBackArt {
public:
    // Number of backs: 0 blue (the default), 1 red, 2 green, 3 black.
    static constexpr int kBacks = 4;
    static Image Draw(int number);
};
