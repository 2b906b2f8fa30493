// Applying moves to the desk, scoring and the end-of-move checks.

#include "TableFixture.h"

#include <algorithm>

#include "model/HintSearch.h"

namespace {
bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
}  // namespace

struct TurnOverCase {
    gamesModeState mode;
    bool scored;
};
class TurnOverTest : public TableTest, public ::testing::WithParamInterface<TurnOverCase> {};

TEST_P(TurnOverTest, RunLeavingAFaceDownCardTurnsItOverAndScoresOutsideVegas) {
    session.game.ModeStates = GetParam().mode;
    Show(DeskFrom({"", "", "#0 #1 #2 21 18", "", "25"}));
    // 21 is the first of two cards leaving, and 18 goes with it: five cards minus two leave three,
    // and the 25 in pile 4 gets two on top. The uncovered 2 becomes topOfPile, worth 5 points
    // outside Vegas.
    const CardData from = *table->CurrentDesk().Piles[2]->_list[3];
    table->MoveDeskData(from, CardData(21, cardStatus::topOfPile, 4, 1));
    const auto& pile = table->CurrentDesk().Piles[2]->_list;
    ASSERT_EQ(pile.size(), 3u);
    EXPECT_EQ(pile[2]->status, cardStatus::topOfPile);
    EXPECT_EQ(table->CurrentDesk().Piles[4]->_list.size(), 3u);
    EXPECT_EQ(Has(session.calls, "ChangeScore 5"), GetParam().scored);
    EXPECT_EQ(session.game.Score, GetParam().scored ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, TurnOverTest,
                         ::testing::Values(TurnOverCase{gamesModeState::Random, true},
                                           TurnOverCase{gamesModeState::Vegas, false}));

TEST_F(TableTest, TurnedOverCardFlipsFaceUpOnTheTable) {
    Show(DeskFrom({"#0 21", "", "", "", "25"}));
    table->MoveDeskData(*table->CurrentDesk().Piles[0]->_list[1], CardData(21, cardStatus::topOfPile, 4, 1));
    // MoveDeskData works on the desk records. Loading the current desk again brings the views in
    // line and starts the flip of the uncovered card, which is over within the 20 frames.
    table->LoadLvFormDeskData(table->CurrentDesk());
    Frames(20);
    EXPECT_TRUE(View(0)->ShowsFront());
    EXPECT_FALSE(View(0)->isFliping);
    EXPECT_EQ(View(0)->Object().Parent(), table->Parts().PilesLayout[0]);
    EXPECT_TRUE(Has(screens.calls, "Sound OpenCard"));
}

TEST_F(TableTest, FoundationCardGoesOnlyToAPile) {
    const DeskData desk = DeskFrom({"", "9"}, "", {"0 4"});
    // The waste and another foundation both refuse the card, and a refused move must leave the
    // whole desk as it was, statuses included.
    for (int to : {Location::Waste, Location::FirstFoundation + 1}) {
        Show(desk);
        table->MoveDeskData(*table->CurrentDesk().Foundations[0]->_list[1], CardData(4, cardStatus::inFoundation, to, 0));
        EXPECT_EQ(ToJsonLine(table->CurrentDesk()), ToJsonLine(desk)) << to;
    }
    Show(desk);
    // The status passed in the target is inFoundation, yet the card ends as topOfPile: the place
    // it lands on decides. The 9 it covers loses its top status.
    table->MoveDeskData(*table->CurrentDesk().Foundations[0]->_list[1], CardData(4, cardStatus::inFoundation, 1, 1));
    const auto& pile = table->CurrentDesk().Piles[1]->_list;
    ASSERT_EQ(pile.size(), 2u);
    EXPECT_EQ(pile[0]->status, cardStatus::showedInPlieButNotTop);
    EXPECT_EQ(pile[1]->ID, 4);
    EXPECT_EQ(pile[1]->status, cardStatus::topOfPile);
}

// All but the king of suit 3 on the foundations, that king the only waste card.
DeskData LastCardInWaste() {
    // 13 + 13 + 13 + 12 cards on the foundations and one in the waste make the full 52.
    return DeskFrom({}, "51", {SuitRun(0, 13), SuitRun(1, 13), SuitRun(2, 13), SuitRun(3, 12)});
}

TEST_F(TableTest, LastCardToAFoundationEndsTheGameWithoutTheWonCheck) {
    Show(LastCardInWaste());
    table->MoveDeskData(*table->CurrentDesk().Waste[0], CardData(51, cardStatus::inWaste, 10, 12));
    // Location 10 is the fourth foundation, and index 12 its last place. With all cards home the
    // game is done, but isWin stays false: that flag goes with the offer to auto-complete, made
    // while cards are still in play.
    table->WinCheck(Location::Waste, 10);
    EXPECT_TRUE(session.game.isDone);
    EXPECT_FALSE(session.game.isWin);
    EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "EndPlay"), 1);
    EXPECT_TRUE(screens.Calls("AutoComplete").empty());
}

TEST_F(TableTest, MoveFromAFoundationRunsNoEndCheck) {
    Show(DeskFrom({"21"}, "", {"0 4 8 12 16"}));
    table->WinCheck(Location::FirstFoundation, 0);
    EXPECT_FALSE(session.game.isWin);
    EXPECT_TRUE(screens.Calls("AutoComplete").empty());
    // The same desk passes the check once the move comes from a pile, so it was the foundation
    // source that held it back before.
    table->WinCheck(0, 1);
    EXPECT_TRUE(session.game.isWin);
    EXPECT_EQ(screens.Calls("AutoComplete").size(), 1u);
}

TEST_F(TableTest, ScoreShowsOnlyGains) {
    Show(DeskFrom({"21"}));
    table->Score(Location::Waste, 0, false, 21);
    table->Score(Location::FirstFoundation, 0, false, 21);
    table->Score(0, 1, false, 21);
    // Waste to pile gains 5, foundation to pile costs 15, and pile to pile does not reach the
    // session at all. Of the two changes only the gain puts an object under HintHolder.
    EXPECT_EQ(session.calls, (std::vector<std::string>{"ChangeScore 5", "ChangeScore -15"}));
    Frames(1);
    EXPECT_EQ(animations->HintHolder->ChildCount(), 1u);
}

TEST_F(TableTest, HintUsesThePlayersDrawSetting) {
    // The ace 0 is the third stock card, so it comes to the top in either draw mode. With 33 in
    // its place, no stock card fits on 21 or starts a foundation, and the hint reports no move.
    Show(DeskFrom({"#8 21"}, "", {}, "30 31 0"));
    session.drawOne = true;
    EXPECT_TRUE(table->GetHint().empty());
    session.drawOne = false;
    EXPECT_TRUE(table->GetHint().empty());
    Show(DeskFrom({"#8 21"}, "", {}, "30 31 33"));
    EXPECT_TRUE(HintSearch::IsNoMove(table->GetHint()));
}
