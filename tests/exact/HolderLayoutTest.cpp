#include <gtest/gtest.h>

#include "exact/HolderLayout.h"
#include "model/DeskFixture.h"

// The search for a layout of the cards lying elsewhere: a card still in
// place holds one only with every card above it gone, a card lying elsewhere
// needs a holder itself, and a king needs a pile.

namespace {
using CardSet::Bit;
using CardSet::Cards;

// The 10 of spades face down under the queen of diamonds, the jack of hearts
// alone; the rest home or in the stock.
ExactDesk TwoHoldersDesk() {
    ExactDesk desk;
    const DeskData data = DeskFrom({"#37 47", "42"}, "", {SuitRun(0, 9), SuitRun(1, 9), SuitRun(2, 8), SuitRun(3, 8)},
                                   "34 35 36 38 39 40 41 43 44 45 46 48 49 50 51");
    EXPECT_EQ(ExactDesk::FromDesk(data, -1, desk), "");
    return desk;
}
}  // namespace

TEST(HolderLayout, AStillCardHoldsOnlyWithTheCardsAboveItGone) {
    // Both red 9 lie elsewhere: one on the 10 of spades where it lies, the
    // other on the 10 of clubs put on the jack of hearts.
    const Cards nines = Bit(34) | Bit(35);
    const Cards queen = Bit(47), kingOfClubs = Bit(48);
    struct Case {
        const char* name;
        Cards home;
        Cards moves;
        int emptyPiles;
        bool fits;
    } cases[] = {
        {"the queen over the 10 has nowhere to go", 0, nines | Bit(36) | queen, 1, false},
        {"the queen goes home", queen, nines | Bit(36) | queen, 0, true},
        {"the queen lies on a king on an empty pile", 0, nines | Bit(36) | queen | kingOfClubs, 1, true},
        {"the king has no pile", 0, nines | Bit(36) | queen | kingOfClubs, 0, false},
        {"no 10 of clubs to hold the second 9", queen, nines | queen, 0, false},
    };
    for (const Case& c : cases) {
        HolderLayout::Facts facts;
        facts.elsewhere = nines;
        facts.home = c.home;
        facts.moves = c.moves;
        facts.canStay = Bit(37) | Bit(42);
        facts.emptyPiles = c.emptyPiles;
        EXPECT_EQ(HolderLayout::Fits(TwoHoldersDesk(), facts), c.fits) << c.name;
    }
}
