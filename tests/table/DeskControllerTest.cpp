// The desk controller's reports of what a move did, and the desk it shares
// with the game record.

#include <gtest/gtest.h>

#include "model/DeskFixture.h"
#include "table/DeskController.h"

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
    const std::string before = ToJsonLine(controller.Desk());
    const DeskController::Moved moved = controller.Move(c.from, c.to);
    EXPECT_EQ(moved.applied, c.applied) << c.what;
    EXPECT_EQ(moved.turnedOver, c.turnedOver) << c.what;
    EXPECT_EQ(ToJsonLine(controller.Desk()) == before, !c.applied) << c.what;
}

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
    controller.ShareWith(record);
    EXPECT_EQ(&controller.Desk(), &record);
    EXPECT_EQ(ToJsonLine(record), ToJsonLine(DeskFrom({"#0 21", "", "26"})));
    controller.Move(CardData(21, cardStatus::topOfPile, 0, 1), CardData(26, cardStatus::topOfPile, 2, 0));
    EXPECT_EQ(record.Piles[2]->_list.size(), 2u);
    controller.Restart();
    EXPECT_NE(&controller.Desk(), &record) << "a fresh desk is the controller's own again";
}
