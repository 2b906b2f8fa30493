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
    Cards covered = 0;  // cards with another lying on them
    Cards alone = 0;    // cards that cannot take the ones on them along: face down, or in the waste
    Cards bottoms = 0;  // each pile's lowest card
    Cards onFoundation = 0;
    bool emptyPile = false;
    std::int8_t above[52];  // the card lying on each covered card
};

void Stack(Layout& l, int card, int above) {
    l.covered |= Bit(card);
    l.above[card] = static_cast<std::int8_t>(above);
}

// A foundation is a stack: its card comes down only once the one on it has.
// With no recycle left the waste is a stack too: a waste card comes up only
// once the one on it has left, and turns only cover it further.
Layout Lay(const ExactDesk& desk) {
    Layout l;
    for (int p = 0; p < 7; ++p) {
        const int len = desk.PileLength(p);
        if (len == 0) l.emptyPile = true;
        for (int i = 0; i < len; ++i) {
            const int card = desk.PileCard(p, i);
            l.inPile |= Bit(card);
            if (i < desk.FaceDown(p)) l.alone |= Bit(card);
            if (i == 0) l.bottoms |= Bit(card);
            if (i + 1 < len) Stack(l, card, desk.PileCard(p, i + 1));
        }
    }
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < desk.OnFoundation(suit); ++rank) {
            l.onFoundation |= Bit(rank * 4 + suit);
            if (rank + 1 < desk.OnFoundation(suit)) Stack(l, rank * 4 + suit, (rank + 1) * 4 + suit);
        }
    l.alone |= l.onFoundation;
    if (!desk.CanRecycle())
        for (int i = 0; i + 1 < desk.WasteMark(); ++i) {
            Stack(l, desk.TalonCard(i), desk.TalonCard(i + 1));
            l.alone |= Bit(desk.TalonCard(i));
        }
    return l;
}

// Cards that can come uncovered: the card on them can leave (with what lies on it), or none lies on them.
Cards Reachable(const Layout& l, Cards leaves) {
    Cards reach = ~l.covered & All;
    for (Cards rest = l.covered; rest; rest &= rest - 1) {
        const int card = __builtin_ctzll(rest);
        if (leaves & Bit(l.above[card])) reach |= Bit(card);
    }
    return reach;
}
}  // namespace

// A card goes home once reachable with the one below it of its suit home. A
// face-up pile card leaves with the run on it, any other card once
// reachable, when it can go home (a card on its foundation now: come down),
// when one of the two cards it may lie on can be a pile top (reachable in its
// pile, or in no pile and able to leave, or gone home since), or, a king,
// when some pile can be emptied.
bool BlockCheck::Hopeless(const ExactDesk& desk) {
    const Layout l = Lay(desk);
    Cards home = l.onFoundation;
    Cards leaves = 0;  // for a card on its foundation now: it can come down
    for (Cards homeBefore = ~Cards{0}, leavesBefore = 0; home != All && (home != homeBefore || leaves != leavesBefore);) {
        homeBefore = home;
        leavesBefore = leaves;
        const Cards reach = Reachable(l, leaves);
        for (Cards last = ~home; last != home;) {
            last = home;
            home |= reach & (home << 4 | Aces);
        }
        const Cards tops = (reach & l.inPile) | (~l.inPile & (leaves | (home & ~l.onFoundation)));
        const bool pileCanEmpty = l.emptyPile || (leaves & l.bottoms);
        const Cards can = (home & ~l.onFoundation) | HeldBy(tops) | (pileCanEmpty ? Kings : 0);
        leaves |= (~l.alone | reach) & can & All;
    }
    return home != All;
}
