#include <gtest/gtest.h>

#include "exact/ExactDesk.h"
#include "model/DeskFixture.h"

// The exact desk's key: one position, one key, however it was reached and
// whatever its piles' order; another position, another key.

namespace {
ExactDesk Exact(const DeskData& desk, int recyclesLeft = -1) {
    ExactDesk exact;
    EXPECT_EQ(ExactDesk::FromDesk(desk, recyclesLeft, exact), "");
    return exact;
}

PositionKey KeyOf(const ExactDesk& desk, bool drawOne = true) { return desk.KeyOf(drawOne).position; }

const std::vector<std::string> EightsHome = {SuitRun(0, 8), SuitRun(1, 8), SuitRun(2, 8), SuitRun(3, 8)};

// The 9 of suit 2 on pile 4 can go onto either black 10, the 9 of suit 0 on
// pile 5 onto either red 10; both turn a card over.
DeskData NinesDesk() {
    return DeskFrom({"#51 36", "#50 37", "38", "39", "#40 34", "#41 32", "#49 #48 44"}, "33", EightsHome,
                    "35 42 43 45 46 47");
}
}  // namespace

TEST(ExactDesk, APositionHasOneKeyHoweverItWasReached) {
    ExactDesk ab = Exact(NinesDesk());
    ab.PlayRun(4, 1, 0);
    ab.PlayRun(5, 1, 2);
    ExactDesk ba = Exact(NinesDesk());
    ba.PlayRun(5, 1, 2);
    ba.PlayRun(4, 1, 0);
    const ExactDesk afresh =
        Exact(DeskFrom({"#51 36 34", "#50 37", "38 32", "39", "40", "41", "#49 #48 44"}, "33", EightsHome,
                       "35 42 43 45 46 47"));
    EXPECT_EQ(KeyOf(ab), KeyOf(ba));
    EXPECT_EQ(KeyOf(ab), KeyOf(afresh));

    ExactDesk fromTalon = Exact(NinesDesk());
    fromTalon.PlayWasteTop(3);
    fromTalon.Turn(true);
    const ExactDesk talonAfresh = Exact(DeskFrom({"#51 36", "#50 37", "38", "39 33", "#40 34", "#41 32", "#49 #48 44"},
                                                 "35", EightsHome, "42 43 45 46 47"));
    EXPECT_EQ(KeyOf(fromTalon, false), KeyOf(talonAfresh, false));
}

TEST(ExactDesk, PilesInAnotherOrderAreTheSamePosition) {
    const ExactDesk shuffled = Exact(DeskFrom({"#49 #48 44", "39", "#41 32", "#50 37", "38", "#40 34", "#51 36"}, "33",
                                              EightsHome, "35 42 43 45 46 47"));
    EXPECT_EQ(KeyOf(shuffled), KeyOf(Exact(NinesDesk())));
}

TEST(ExactDesk, OtherPositionsHaveOtherKeys) {
    ExactDesk onSuit0 = Exact(NinesDesk());
    onSuit0.PlayRun(4, 1, 0);
    ExactDesk onSuit1 = Exact(NinesDesk());
    onSuit1.PlayRun(4, 1, 1);
    ExactDesk wasteOnPile = Exact(NinesDesk());
    wasteOnPile.PlayWasteTop(2);
    const PositionKey keys[] = {KeyOf(Exact(NinesDesk())), KeyOf(onSuit0), KeyOf(onSuit1), KeyOf(wasteOnPile)};
    for (size_t i = 0; i < std::size(keys); ++i)
        for (size_t j = i + 1; j < std::size(keys); ++j) EXPECT_NE(keys[i], keys[j]) << i << " " << j;
}

TEST(ExactDesk, WasteMarksThatTurnsLeadRoundToAreOnePosition) {
    // The same seven talon cards with the first `mark` of them in the waste.
    const std::string talon[] = {"33", "35", "42", "43", "45", "46", "47"};
    auto split = [&](int mark, int recyclesLeft) {
        std::string waste, stock;
        for (int i = 0; i < 7; ++i) (i < mark ? waste : stock) += talon[i] + " ";
        return Exact(DeskFrom({"#51 36", "#50 37", "38", "39", "#40 34", "#41 32", "#49 #48 44"}, waste, EightsHome,
                              stock),
                     recyclesLeft);
    };
    // Draw three, unlimited: 0, 3, 6 and the end lie on the round; 1, 2, 4, 5 come before it.
    for (const int mark : {3, 6, 7}) EXPECT_EQ(KeyOf(split(mark, -1), false), KeyOf(split(0, -1), false)) << mark;
    for (const int mark : {1, 2, 4, 5}) EXPECT_NE(KeyOf(split(mark, -1), false), KeyOf(split(0, -1), false)) << mark;
    // Draw one, unlimited: every mark.
    for (int mark = 1; mark <= 7; ++mark) EXPECT_EQ(KeyOf(split(mark, -1)), KeyOf(split(0, -1))) << mark;
    // A limited number of recycles: each turn spends some of the stock for good.
    EXPECT_NE(KeyOf(split(3, 2), false), KeyOf(split(0, 2), false));
    EXPECT_NE(KeyOf(split(3, 2)), KeyOf(split(0, 2)));
}
