#pragma once
// The colours and card geometry every piece of art agrees on.

#include "Image.h"

namespace Palette {

// Card art is drawn at twice the 140 x 200 layout units of a card.
constexpr int kCardWidth = 280;
constexpr int kCardHeight = 400;
constexpr float kCardRadius = 24;

inline Rgba Red() { return FromHex(0xcf1f33); }
inline Rgba Black() { return FromHex(0x1f2737); }
inline Rgba Ink(bool red) { return red ? Red() : Black(); }

inline Rgba Paper() { return FromHex(0xffffff); }
inline Rgba PaperShade() { return FromHex(0xf1efe9); }
inline Rgba CardEdge() { return FromHex(0xa9afba); }

inline Rgba Gold() { return FromHex(0xe9c46a); }
inline Rgba GoldDeep() { return FromHex(0xb07f2c); }
inline Rgba White() { return FromHex(0xffffff); }

}  // namespace Palette
