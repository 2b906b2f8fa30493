#include <gtest/gtest.h>

#include "exact/BlockCheck.h"
#include "exact/ExactSolver.h"
#include "model/CatalogueFile.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"

// The quick proof of a lost position: it must never call a winnable desk
// hopeless, and it should see a card walled in by the cards it needs.

namespace {
ExactDesk Exact(const DeskData& desk, int recyclesLeft = -1) {
    ExactDesk exact;
    EXPECT_EQ(ExactDesk::FromDesk(desk, recyclesLeft, exact), "");
    return exact;
}

// The red 5 of suit 2 lies on the red 3 of its suit, and both black 6 it could
// go onto lie under the 3 in the same pile; everything else is home or in the
// stock.
DeskData WalledInDesk(bool bothSixesBelow) {
    const std::string pile = bothSixesBelow ? "#20 #21 #10 18" : "#20 #10 18";
    std::string stock = "24 28 32 36 40 44 48 25 29 33 37 41 45 49 14 22 26 30 34 38 42 46 50";
    if (!bothSixesBelow) stock = "21 " + stock;
    return DeskFrom({pile}, "", {SuitRun(0, 5), SuitRun(1, 5), SuitRun(2, 2), SuitRun(3, 13)}, stock);
}
}  // namespace

TEST(BlockCheck, SeesACardWalledInByTheCardsItNeeds) {
    EXPECT_TRUE(BlockCheck::Hopeless(Exact(WalledInDesk(true)), true));
    // With one black 6 in the stock the 5 can leave, and the desk is won.
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(WalledInDesk(false)), true));
}

// The black 4 of suit 0 tops the waste over both red 5 it could go onto and
// the 3 it needs home first; every other card is home or in the stock.
DeskData BuriedInTheWasteDesk() {
    return DeskFrom({}, "8 19 18 12", {SuitRun(0, 2), SuitRun(1, 13), SuitRun(2, 4), SuitRun(3, 4)},
                    "16 20 24 28 32 36 40 44 48 22 26 30 34 38 42 46 50 23 27 31 35 39 43 47 51");
}

TEST(BlockCheck, SeesTheWasteOrderOnlyOnceNoRecycleIsLeft) {
    EXPECT_TRUE(BlockCheck::Hopeless(Exact(BuriedInTheWasteDesk(), 0), true));
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(BuriedInTheWasteDesk(), 1), true));
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(BuriedInTheWasteDesk(), -1), true));
}

// The red 5 of suit 3 lies over the 4 it needs and over one black 6; the
// other black 6, in the stock, could go home but has no pile to lie on while
// both red 7 lie under the 5 too, so it never holds the 5. With one red 7 in
// the stock, a king on an empty pile carries a run down to it.
DeskData HomeIsNoHolderDesk(bool bothSevensBelow) {
    return DeskFrom({bothSevensBelow ? "#15 #27 #26 #21 19" : "#15 #27 #21 19"}, "",
                    {SuitRun(0, 5), SuitRun(1, 5), SuitRun(2, 6), SuitRun(3, 3)},
                    std::string("20 23 24 25 ") + (bothSevensBelow ? "" : "26 ") +
                        "28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51");
}

TEST(BlockCheck, ACardGoneHomeHoldsNothingUntilItCanComeBackDown) {
    EXPECT_TRUE(BlockCheck::Hopeless(Exact(HomeIsNoHolderDesk(true)), true));
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(HomeIsNoHolderDesk(false)), true));
}

// Two kings each lie on a 9 and a 10, and one pile is empty. The 10 under
// the king of suit 0 needs the 9 of its suit under the other king; the jacks
// walled in over the queens need those 10s home. The king moved first keeps
// the empty pile, and its own pile cannot empty for the other, so the desk is
// lost, though one empty pile lets every king leave in the looser game. With
// each 10 over the 9 it needs, the first king frees its pile for the second.
DeskData KingsShareOnePileDesk(bool crossed) {
    return DeskFrom({crossed ? "#36 #33 48" : "#36 #32 48", crossed ? "#37 #32 49" : "#37 #33 49", "50", "51", "",
                     "#46 #47 40", "#44 #45 41"},
                    "", {SuitRun(0, 8), SuitRun(1, 8), SuitRun(2, 11), SuitRun(3, 11)});
}

TEST(BlockCheck, CountsThePilesKingsNeed) {
    EXPECT_TRUE(BlockCheck::Hopeless(Exact(KingsShareOnePileDesk(true)), true));
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(KingsShareOnePileDesk(false)), true));
}

// Everything is home but the clubs from the 3 up: the 4 to the 10 each alone
// on a pile, the rest in the stock. Drawing three, the stock's order decides:
// with the queen third and the king after it, neither of which can go
// anywhere, the 3 and the jack under the queen never come up; with the 3
// third, it goes home and uncovers the rest.
DeskData ClubsInTheStockDesk(bool threeFirst) {
    return DeskFrom({"12", "16", "20", "24", "28", "32", "36"}, "",
                    {SuitRun(0, 2), SuitRun(1, 13), SuitRun(2, 13), SuitRun(3, 13)},
                    threeFirst ? "8 40 44 48" : "44 40 8 48");
}

TEST(BlockCheck, ReadsTheStockInGroupsOfThreeWhenDrawingThree) {
    EXPECT_TRUE(BlockCheck::Hopeless(Exact(ClubsInTheStockDesk(true)), false));
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(ClubsInTheStockDesk(true)), true));
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(ClubsInTheStockDesk(false)), false));
    EXPECT_EQ(SolveDesk(ClubsInTheStockDesk(false), {false}).result, SolveResult::Won);
}

// Both red 9 lie over the jack of diamonds and over the 8s they need home
// first, so when the jack turns over each lies on a black 10; those lie on
// red jacks, and the jack of hearts is the only one free: it holds one 10 at
// a time. The looser game alone lets it hold both. With the 10 of spades
// dealt alone on a pile, the 9 of diamonds goes there and all comes home.
DeskData OneJackForTwoTensDesk(bool tenOnAPile) {
    const std::string stock = "36 42 40 41 45 46 47 48 49 50 51 38 39";
    return DeskFrom({"#30 #31 #43 #35 34", "44", tenOnAPile ? "37" : ""}, "",
                    {SuitRun(0, 9), SuitRun(1, 9), SuitRun(2, 7), SuitRun(3, 7)},
                    tenOnAPile ? stock : "37 " + stock);
}

TEST(BlockCheck, CountsTheHoldersOfTheCardsOverAFaceDownOne) {
    EXPECT_TRUE(BlockCheck::Hopeless(Exact(OneJackForTwoTensDesk(false)), true));
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(OneJackForTwoTensDesk(false)), true, false));
    EXPECT_EQ(SolveDesk(OneJackForTwoTensDesk(false), {}).result, SolveResult::Lost);
    EXPECT_FALSE(BlockCheck::Hopeless(Exact(OneJackForTwoTensDesk(true)), true));
}

TEST(BlockCheck, NeverCallsAWinnableDeskHopeless) {
    std::vector<DeskData> desks = {
        DeskFrom({"51"}, "", {SuitRun(0, 13), SuitRun(1, 13), SuitRun(2, 13), SuitRun(3, 12)}),
        WalledInDesk(false),
        KingsShareOnePileDesk(false),
        HomeIsNoHolderDesk(false),
        ClubsInTheStockDesk(true),
        OneJackForTwoTensDesk(true),
    };
    for (const DeskData& desk : desks) {
        EXPECT_FALSE(BlockCheck::Hopeless(Exact(desk), true));
        EXPECT_EQ(SolveDesk(desk, {}).result, SolveResult::Won);  // the fixture is winnable indeed
    }
}

TEST(BlockCheck, NeverCallsAPositionOnAWinningLineHopeless) {
    // Catalogue deals and every position their own lines pass through.
    for (const auto& [file, drawOne] : {std::pair{"draw1.catalogue", true}, std::pair{"draw3.catalogue", false}}) {
        GamePlayLvDatas catalogue;
        ASSERT_TRUE(CatalogueFile::ReadFile(std::string(EXACT_TEST_DATA_DIR) + "/" + file, catalogue));
        for (size_t k = 0; k < 200 && k < catalogue.data.size(); ++k) {
            DeskData desk = GamePlayTool::MakeDeskData(catalogue.data[k].DeskCode);
            for (size_t step = 0; step <= catalogue.data[k].WinMove.size(); ++step) {
                ASSERT_FALSE(BlockCheck::Hopeless(Exact(desk), drawOne)) << catalogue.data[k].ID << " step " << step;
                if (step == catalogue.data[k].WinMove.size()) break;
                const MoveData& move = catalogue.data[k].WinMove[step];
                if (move.IsStockTurn()) GamePlayTool::RollStock(desk, drawOne);
                else GamePlayTool::ApplyMove(desk, move.from, move.to);
            }
        }
    }
}
