#include "exact/BlockCheck.h"

#include <cstdint>

// The least fixed point of "goes home" and "can leave" over the 52 cards,
// with each fact a bit of a 52-bit set (bit ID): each round widens the sets
// by the rules until nothing changes or every card goes home. The rules only
// ever add facts, so the order of the rounds does not change the result.

namespace {
using Cards = std::uint64_t;

constexpr Cards All = (Cards{1} << 52) - 1;
constexpr Cards Aces = 0xF;
constexpr Cards Kings = Cards{0xF} << 48;
constexpr Cards Suit0 = 0x1111111111111ull;  // bit 4r: the suit-0 card of rank r

constexpr Cards Bit(int card) { return Cards{1} << card; }

// The cards that may lie on a pile top in `tops`: one rank lower in the other colour.
Cards HeldBy(Cards tops) {
    const Cards red = ((tops >> 2) | (tops >> 3)) & Suit0;  // bit 4r: a red card of rank r
    const Cards black = (tops | (tops >> 1)) & Suit0;
    const Cards blackHeld = red >> 4, redHeld = black >> 4;
    return (blackHeld | blackHeld << 1 | redHeld << 2 | redHeld << 3) & All;
}

struct Layout {
    Cards inPile = 0;
    Cards faceDown = 0;
    Cards tops = 0;     // pile tops, and cards that lie in no pile
    Cards bottoms = 0;  // each pile's lowest card
    bool emptyPile = false;
    std::int8_t above[52];  // in a pile, the card lying on each card; -1 at the top
};

Layout Lay(const ExactDesk& desk) {
    Layout l;
    for (int p = 0; p < 7; ++p) {
        const int len = desk.PileLength(p);
        if (len == 0) l.emptyPile = true;
        for (int i = 0; i < len; ++i) {
            const int card = desk.PileCard(p, i);
            l.inPile |= Bit(card);
            if (i < desk.FaceDown(p)) l.faceDown |= Bit(card);
            if (i == 0) l.bottoms |= Bit(card);
            l.above[card] = static_cast<std::int8_t>(i + 1 < len ? desk.PileCard(p, i + 1) : -1);
        }
    }
    l.tops = ~l.inPile & All;
    for (int card = 0; card < 52; ++card)
        if ((l.inPile & Bit(card)) && l.above[card] < 0) l.tops |= Bit(card);
    return l;
}

// Cards that can become their pile's top (the card on them can leave with what lies on it), and every card in no pile.
Cards Reachable(const Layout& l, Cards leaves) {
    Cards reach = l.tops;
    for (Cards rest = l.inPile & ~l.tops; rest; rest &= rest - 1) {
        const int card = __builtin_ctzll(rest);
        if (leaves & Bit(l.above[card])) reach |= Bit(card);
    }
    return reach;
}
}  // namespace

// A card goes home once reachable with the one below it of its suit home. A
// face-up pile card leaves with the run on it, any other card once
// reachable, when it can go home, when one of the two cards it may lie on
// can be a pile top (reachable in its pile, or in no pile and able to leave
// or go home), or, a king, when some pile can be emptied.
bool BlockCheck::Hopeless(const ExactDesk& desk) {
    const Layout l = Lay(desk);
    Cards home = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < desk.OnFoundation(suit); ++rank) home |= Bit(rank * 4 + suit);
    Cards leaves = 0;
    for (Cards homeBefore = ~Cards{0}, leavesBefore = 0; home != All && (home != homeBefore || leaves != leavesBefore);) {
        homeBefore = home;
        leavesBefore = leaves;
        const Cards reach = Reachable(l, leaves);
        for (Cards last = ~home; last != home;) {
            last = home;
            home |= reach & (home << 4 | Aces);
        }
        const Cards tops = (reach & l.inPile) | (~l.inPile & (leaves | home));
        const bool pileCanEmpty = l.emptyPile || (leaves & l.bottoms);
        const Cards can = home | HeldBy(tops) | (pileCanEmpty ? Kings : 0);
        leaves |= (~l.faceDown | reach) & can & All;
    }
    return home != All;
}
