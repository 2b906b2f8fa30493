#pragma once
// A card's identity and where it lies.
//
// Card identity ID 0..51: rank = ID / 4 (0 ace .. 12 king), suit = ID % 4.
// Suits 0 and 1 share one colour, suits 2 and 3 the other. The same suit one
// rank up is ID + 4. ID -1 marks a stand-in view that is no card.
//
// LocationCode: 0..6 tableau piles, 7..10 foundations, 11 waste, 12 stock.
// index: position inside that list (pile: 0 is the bottom card; waste: 0 is the
// oldest; stock: 0 is the next card to turn up).

#include <memory>

enum class cardStatus : int {
    topOfPile = 0,              // face up, uncovered card of a pile
    showedInPlieButNotTop = 1,  // face up with a card on top of it
    unshowedInPlie = 2,         // face down in a pile
    inFoundation = 3,
    inWaste = 4,
    inStock = 5,
};

namespace Location {
constexpr int FirstPile = 0;
constexpr int LastPile = 6;
constexpr int FirstFoundation = 7;
constexpr int LastFoundation = 10;
constexpr int Waste = 11;
constexpr int Stock = 12;
constexpr bool IsPile(int code) { return code >= FirstPile && code <= LastPile; }
constexpr bool IsFoundation(int code) { return code >= FirstFoundation && code <= LastFoundation; }
}  // namespace Location

struct CardData {
    int ID = 0;
    cardStatus status = cardStatus::topOfPile;
    int LocationCode = 0;
    int index = 0;

    CardData() = default;
    CardData(int id, cardStatus s) : ID(id), status(s) {}
    CardData(int id, cardStatus s, int locationCode, int idx) : ID(id), status(s), LocationCode(locationCode), index(idx) {}

    int Rank() const { return ID / 4; }
    int Suit() const { return ID % 4; }
    bool IsAce() const { return ID <= 3; }
    bool IsKing() const { return ID >= 48; }
    bool IsRed() const { return Suit() >= 2; }
    bool IsFaceUp() const { return status != cardStatus::unshowedInPlie && status != cardStatus::inStock; }

    friend bool operator==(const CardData&, const CardData&) = default;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("status", status);
        v("LocationCode", LocationCode);
        v("index", index);
    }
};

// Card records are shared between a desk and its shallow copies (DeskData::_copy).
using CardRef = std::shared_ptr<CardData>;

inline bool DifferentColours(const CardData& a, const CardData& b) { return a.IsRed() != b.IsRed(); }
