#pragma once
// The default card back: a deep blue field with a fine diagonal lattice,
// a cream border, a gold inner frame and a medallion with the four suits.

#include "Image.h"

class CardBackArt {
public:
    static Image Draw();
};
