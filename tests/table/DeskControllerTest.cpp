// The desk controller's reports of what a move did, and the desk it shares
// with the game record.

#include <gtest/gtest.h>

#include "model/DeskFixture.h"
#include "table/DeskController.h"

// One move and its expected report. turnedOver is the card that the move turned face up, or -1
// when there was none.
struct MoveReportCase {
    const char* what;
    DeskData desk;
    CardData from, to;
    bool applied;
    int turnedOver;
};

class MoveReportTest : public ::testing::TestWithParam<MoveReportCase> {};

TEST_P(MoveReportTest, ReportsWhetherTheMoveAppliedAndWhichCardItTurnedOver) {
    const MoveReportCase& c = GetParam();
    DeskController controller;
    controller.Restart();
    controller.Deal(c.desk);
    // The whole desk as text, taken before the move, so that any change at all can be noticed
    // afterwards.
    const std::string before = ToJsonLine(controller.Desk());
    const DeskController::Moved moved = controller.Move(c.from, c.to);
    EXPECT_EQ(moved.applied, c.applied) << c.what;
    EXPECT_EQ(moved.turnedOver, c.turnedOver) << c.what;
    // Works in both directions: a refused move must leave the desk exactly as it was, and an
    // applied one must change it.
    EXPECT_EQ(ToJsonLine(controller.Desk()) == before, !c.applied) << c.what;
}

// DeskFrom takes the piles, the waste, the foundations and the stock in that order, with # for a
// face-down card. CardData takes card, status, place and position; places count the piles from 0,
// the foundations from 7 and the waste as 11, and card -1 names a place without a card. Cards are
// numbered four to a rank, so 21 (21 / 4 = 5) goes onto 26 (26 / 4 = 6). In the first case 21
// takes 18 along and uncovers card 1; in the last, position 5 does not exist in a pile of two.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveReportTest,
    ::testing::Values(
        MoveReportCase{"a run uncovering a face-down card", DeskFrom({"#0 #1 21 18", "", "26"}),
                       CardData(21, cardStatus::showedInPlieButNotTop, 0, 2), CardData(26, cardStatus::topOfPile, 2, 0),
                       true, 1},
        MoveReportCase{"a card uncovering a face-up one", DeskFrom({"#0 29 21", "", "26"}),
                       CardData(21, cardStatus::topOfPile, 0, 2), CardData(26, cardStatus::topOfPile, 2, 0), true, -1},
        MoveReportCase{"the waste top to a foundation", DeskFrom({}, "0"), CardData(0, cardStatus::inWaste, 11, 0),
                       CardData(-1, cardStatus::inFoundation, 7, 0), true, -1},
        MoveReportCase{"a foundation card to the waste", DeskFrom({"9"}, "", {"0 4"}),
                       CardData(4, cardStatus::inFoundation, 7, 1), CardData(-1, cardStatus::inWaste, 11, 0), false,
                       -1},
        MoveReportCase{"a card from past the end of its pile", DeskFrom({"#0 21", "", "26"}),
                       CardData(21, cardStatus::topOfPile, 0, 5), CardData(26, cardStatus::topOfPile, 2, 0), false,
                       -1}));

TEST(DeskControllerTest, SharedRecordIsTheDeskFromThenOn) {
    DeskController controller;
    controller.Restart();
    controller.Deal(DeskFrom({"#0 21", "", "26"}));
    DeskData record;
    // The record takes over the desk already dealt, and from here on the controller works directly
    // on it. The record therefore has to outlive the sharing, which lasts until Restart.
    controller.ShareWith(record);
    EXPECT_EQ(&controller.Desk(), &record);
    EXPECT_EQ(ToJsonLine(record), ToJsonLine(DeskFrom({"#0 21", "", "26"})));
    controller.Move(CardData(21, cardStatus::topOfPile, 0, 1), CardData(26, cardStatus::topOfPile, 2, 0));
    // The move goes through the controller, yet the card shows up in the caller's record.
    EXPECT_EQ(record.Piles[2]->_list.size(), 2u);
    controller.Restart();
    EXPECT_NE(&controller.Desk(), &record) << "a fresh desk is the controller's own again";
}

// --- Stock --------------------------------------------------------------------------------------

struct StockCase {
    const char* what;
    DeskData desk;
    bool drawOne, vegas;
    int recycles;            // the game's count before the press
    std::vector<int> cards;  // reported
    // points is the change in score. recyclesAfter is the game's count once the press is done; a
    // recycle that costs points in draw three sets it back to 0.
    int points, recyclesAfter;
    // The full desk expected, which checks the order of the cards as well as where they lie.
    DeskData after;
};

class StockReportTest : public ::testing::TestWithParam<StockCase> {};

// A turn or a recycle, whichever the press is, changes the desk as the rules
// say and reports the cards that changed sides and the recycle's cost.
TEST_P(StockReportTest, PressChangesTheDeskAndReportsIt) {
    const StockCase& c = GetParam();
    DeskController controller;
    controller.Restart();
    controller.Deal(c.desk);
    CurrentGameState game;
    game.RerollCount = c.recycles;
    const StockPress press = controller.NextPress(c.recycles, c.drawOne, c.vegas);
    // Every case has a press that can be made. Stopping here keeps a blocked one from being run as
    // a recycle by the choice below.
    ASSERT_NE(press, StockPress::Blocked) << c.what;
    const DeskController::Pressed pressed = press == StockPress::Turn ? controller.Turn(c.drawOne)
                                                                      : controller.Recycle(game, c.drawOne, c.vegas);
    EXPECT_EQ(pressed.cards, c.cards) << c.what;
    EXPECT_EQ(pressed.points, c.points) << c.what;
    EXPECT_EQ(game.RerollCount, c.recyclesAfter) << c.what;
    EXPECT_EQ(ToJsonLine(controller.Desk()), ToJsonLine(c.after)) << c.what;
}

// The stock is turned from its front and the waste grows at its end, so 30 goes first from 30 31
// 32. A recycle keeps the waste's order, so 40 comes up first again. In draw three the count
// decides the cost: from 2 to 3 is free, while a recycle at 3 costs 25 points and starts the count
// over. Draw one pays 25 even at a count of 0, and Vegas counts without paying.
INSTANTIATE_TEST_SUITE_P(
    Presses, StockReportTest,
    ::testing::Values(
        StockCase{"draw one turns one", DeskFrom({"21"}, "40", {}, "30 31 32"), true, false, 0, {30}, 0, 0,
                  DeskFrom({"21"}, "40 30", {}, "31 32")},
        StockCase{"draw three turns three", DeskFrom({"21"}, "40", {}, "30 31 32 33"), false, false, 0, {30, 31, 32},
                  0, 0, DeskFrom({"21"}, "40 30 31 32", {}, "33")},
        StockCase{"draw three turns the last two", DeskFrom({"21"}, "40", {}, "30 31"), false, false, 0, {30, 31}, 0,
                  0, DeskFrom({"21"}, "40 30 31")},
        StockCase{"draw one recycle costs 25", DeskFrom({"21"}, "40 41 42"), true, false, 0, {40, 41, 42}, -25, 0,
                  DeskFrom({"21"}, "", {}, "40 41 42")},
        StockCase{"draw three recycle is free up to the third", DeskFrom({"21"}, "40 41 42 43"), false, false, 2,
                  {40, 41, 42, 43}, 0, 3, DeskFrom({"21"}, "", {}, "40 41 42 43")},
        StockCase{"draw three fourth recycle costs 25", DeskFrom({"21"}, "40 41 42 43"), false, false, 3,
                  {40, 41, 42, 43}, -25, 0, DeskFrom({"21"}, "", {}, "40 41 42 43")},
        StockCase{"Vegas draw three counts and pays nothing", DeskFrom({"21"}, "40 41 42 43"), false, true, 1,
                  {40, 41, 42, 43}, 0, 2, DeskFrom({"21"}, "", {}, "40 41 42 43")}));

// Turn and Recycle do not stand in for each other. Called at the wrong moment each does nothing
// and reports no cards, so the caller has to ask NextPress which one is due.
TEST(DeskControllerTest, EachStockCommandDoesOnlyItsOwnPress) {
    DeskController controller;
    controller.Restart();
    CurrentGameState game;
    controller.Deal(DeskFrom({"21"}, "40 41", {}, "30"));
    const std::string withStock = ToJsonLine(controller.Desk());
    EXPECT_TRUE(controller.Recycle(game, true, false).cards.empty());
    EXPECT_EQ(ToJsonLine(controller.Desk()), withStock) << "no recycle while the stock has cards";
    // The same waste without any stock, where only a recycle would be possible.
    controller.Deal(DeskFrom({"21"}, "40 41"));
    const std::string empty = ToJsonLine(controller.Desk());
    EXPECT_TRUE(controller.Turn(true).cards.empty());
    EXPECT_EQ(ToJsonLine(controller.Desk()), empty) << "no turn from an empty stock";
}

// A drop may take a foundation's ace to another empty foundation, which no
// tap does; both report and change the desk by their own rules.
TEST(DeskControllerTest, DropTakesWhatOnlyADragMay) {
    DeskController controller;
    controller.Restart();
    controller.Deal(DeskFrom({"21"}, "", {"0"}));
    // A copy, so the card still names its old place after the drop has moved it on the desk.
    const CardData ace = *controller.Desk().Foundations[0]->_list[0];
    // Foundations count from 7, so 9 is the third one, which is why the expected desk has the ace
    // in its third entry.
    const CardData slot(-1, cardStatus::inFoundation, 9, 0);
    // The refused move leaves the ace where it was, so the drop below starts from the same desk
    // and differs only in its rules.
    EXPECT_FALSE(controller.Move(ace, slot).applied);
    const DeskController::Moved dropped = controller.Drop(MoveData(ace, slot));
    EXPECT_TRUE(dropped.applied);
    EXPECT_EQ(dropped.turnedOver, -1);
    EXPECT_EQ(ToJsonLine(controller.Desk()), ToJsonLine(DeskFrom({"21"}, "", {"", "", "0"})));
}
