#pragma once
// A quick proof that a position cannot be won, from a looser game: the talon
// is open throughout (but for the waste's order once no recycle is left), a
// card put somewhere never covers anything, and a holder may hold any number
// of cards. In it a card goes home once it is reachable (every card on it in
// its pile, in a waste that can no longer be recycled, or on its foundation,
// can leave) and the one below it of its suit is home; a card leaves (a
// face-up pile card with the run on it, any other once reachable) when it can
// go home or be put on a pile: when one of the two cards it may lie on can be
// a pile top (reachable in its pile, or put on a pile from the talon or a
// foundation), or, a king, when some pile can be emptied. Anything the real
// game does the looser game can do, so a card that never goes home there
// never goes home here. A second proof counts the piles kings need: before
// any king is home, each king put on a pile keeps one to itself, and those
// the looser game can empty must suffice at every step for the kings it needs.

#include "exact/ExactDesk.h"

class BlockCheck {
public:
    static bool Hopeless(const ExactDesk& desk, bool drawOne);
};
