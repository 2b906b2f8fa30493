#pragma once
// A quick proof that a position cannot be won, from a looser game: a card put
// somewhere never covers anything, a holder may hold any number of cards, and
// the talon brings up any card its order allows at any time. In it a card goes
// home once it is reachable (every card on it in its pile or on its foundation
// can leave; in the talon, turns can bring it to the waste top) and the one
// below it of its suit is home; a card leaves (a face-up pile card with the
// run on it, any other once reachable) when it can go home or be put on a
// pile: when one of the two cards it may lie on can be a pile top (reachable
// in its pile, or put on a pile from the talon or a foundation), or, a king,
// when some pile can be emptied. Anything the real game does the looser game
// can do, so a card that never goes home there never goes home here. A second
// proof counts the piles kings need: before any king is home, each king put on
// a pile keeps one to itself, and those the looser game can empty must suffice
// at every step for the kings it needs. A third proof, dearer (a looser game
// and a small search per face-down card), looks at the move that turns a
// face-down card over: the cards that lay on it and cannot be home by then
// lie elsewhere, each on a card one rank up in the other colour that holds
// one card at a time (see HolderLayout); when they cannot all lie somewhere,
// the card never turns over.

#include "exact/ExactDesk.h"

class BlockCheck {
public:
    // countHolders: run the third proof too.
    static bool Hopeless(const ExactDesk& desk, bool drawOne, bool countHolders = true);
};
