#pragma once
// A card's rank and colour from its ID alone (the encoding is CardData's), for
// the solvers' flat desks that keep bare IDs.

namespace CardId {
constexpr int Ace = 0;
constexpr int King = 12;

constexpr int Rank(int id) { return id >> 2; }
constexpr int Suit(int id) { return id & 3; }
constexpr bool IsRed(int id) { return (id & 3) >= 2; }
// Whether card may lie on below in a pile: one rank lower, in the other colour.
constexpr bool LiesOn(int card, int below) { return Rank(below) == Rank(card) + 1 && IsRed(below) != IsRed(card); }
}  // namespace CardId
