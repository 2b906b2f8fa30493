#pragma once
// Sets of cards as 52-bit masks, bit ID per card (ID = rank * 4 + suit), for
// the exact desk, its move listing and the quick proofs that a position is lost.

#include <cstdint>

namespace CardSet {
using Cards = std::uint64_t;

constexpr Cards All = (Cards{1} << 52) - 1;
constexpr Cards Aces = 0xF;
constexpr Cards Kings = Cards{0xF} << 48;
constexpr Cards Suit0 = 0x1111111111111ull;  // bit 4r: the suit-0 card of rank r
constexpr Cards Black = Suit0 | Suit0 << 1;
constexpr Cards Red = Suit0 << 2 | Suit0 << 3;

constexpr Cards Bit(int card) { return Cards{1} << card; }
constexpr Cards Rank(int rank) { return Cards{0xF} << (4 * rank); }

// The cards that may lie on a pile top in tops: one rank lower in the other colour.
constexpr Cards HeldBy(Cards tops) {
    const Cards red = ((tops >> 2) | (tops >> 3)) & Suit0;  // bit 4r: a red card of rank r
    const Cards black = (tops | (tops >> 1)) & Suit0;
    const Cards blackHeld = red >> 4, redHeld = black >> 4;
    return (blackHeld | blackHeld << 1 | redHeld << 2 | redHeld << 3) & All;
}
}  // namespace CardSet
