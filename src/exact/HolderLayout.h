#pragma once
// Whether the cards that must lie elsewhere at one moment of a game can all
// lie on piles then. Each pile holds, from the bottom, cards still where they
// were dealt, then cards lying elsewhere, each on one of the two cards one
// rank up in the other colour; every card above the top one still in place
// is home or elsewhere, and each king lying elsewhere has a pile of its own,
// empty from the start or emptied (each of its cards home or elsewhere). A
// card holds one card at most. The search looks for such a layout rank by
// rank from the aces up, choosing at each rank short of holders which card
// one rank up holds: one lying elsewhere too, or one still in place (at most
// one a pile, the cards above it then home or elsewhere). It answers that a
// layout fits when it finds one or when it runs past its steps, so a "no" is
// always sound.

#include "exact/CardSet.h"
#include "exact/ExactDesk.h"

class HolderLayout {
public:
    using Cards = CardSet::Cards;

    // What can have happened by the moment, from a looser game.
    struct Facts {
        Cards elsewhere = 0;  // cards that lie elsewhere for sure
        Cards home = 0;       // cards that may be home
        Cards moves = 0;      // cards that may lie elsewhere
        Cards canStay = 0;    // pile cards that may be uncovered where they were dealt
        Cards fixed = 0;      // cards that stay where they are, covered
        int closedPile = -1;  // a pile that holds nothing and cannot be emptied
        int emptyPiles = 0;   // piles empty from the start
    };

    static bool Fits(const ExactDesk& desk, const Facts& facts);
};
