// The undo history, undo with its three animations, and the stock: turns,
// recycles with their costs, and the Vegas limits.

#include "TableFixture.h"

#include <algorithm>
#include <functional>

namespace {
// Counts exact matches, whereas FakeScreens::Calls goes by prefix.
int Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}
}  // namespace

// Snapshots 0 to 300 are stored, one more than the history holds, so the oldest falls out and 1
// becomes the front. Each store still counts as a move, so Step reaches 301 although only 300 can
// be undone.
TEST_F(TableTest, HistoryKeepsTheLast300Snapshots) {
    Show(DeskFrom({"21"}));
    for (int action = 0; action < 301; ++action) table->StoreDeskHistory(action, -1, cardStatus::inStock, {});
    const auto& history = session.game.deskDatahistory;
    ASSERT_EQ(history.size(), 300u);
    EXPECT_EQ(history.front().CardID, 1);
    EXPECT_EQ(history.back().CardID, 300);
    EXPECT_EQ(session.game.Step, 301);
}

struct UndoCostCase {
    gamesModeState mode;
    int restored;
    // Scores held by the snapshots that remain after one undo, oldest first.
    std::vector<int> left;
};
class UndoCostTest : public TableTest, public ::testing::WithParamInterface<UndoCostCase> {};

// Outside Vegas every stored snapshot loses 2 on each undo; Vegas restores exactly.
TEST_P(UndoCostTest, UndoRestoresTheLastSnapshotsScore) {
    session.game.ModeStates = GetParam().mode;
    Show(DeskFrom({"21"}, "", {}, "30 31 32"));
    for (int score : {1, 8, 10}) {
        session.game.Score = score;
        table->StoreDeskHistory(-1, -1, cardStatus::inStock, {});
    }
    // A score that no snapshot holds, which shows that undo takes the stored score and does not
    // subtract from the current one.
    session.game.Score = 30;
    table->Undo();
    EXPECT_EQ(session.game.Score, GetParam().restored);
    EXPECT_EQ(session.game.UndoCount, 1);
    // The undo blocks input while it runs, so the frames let it finish before the history and the
    // block are checked.
    Frames(30);
    std::vector<int> left;
    for (const auto& entry : session.game.deskDatahistory) left.push_back(entry.score);
    EXPECT_EQ(left, GetParam().left);
    EXPECT_FALSE(screens.blocked);
}

// Stored scores are 1, 8 and 10. Outside Vegas they drop to -1, 6 and 8, the last is restored and
// -1 and 6 remain, already reduced for the next undo. Vegas restores 10 and leaves 1 and 8
// untouched.
INSTANTIATE_TEST_SUITE_P(Modes, UndoCostTest,
                         ::testing::Values(UndoCostCase{gamesModeState::Random, 8, {-1, 6}},
                                           UndoCostCase{gamesModeState::Vegas, 10, {1, 8}}));

// With nothing to restore, undo plays the error sound and leaves the score and the move count
// alone.
TEST_F(TableTest, UndoWithoutHistoryOnlyRefuses) {
    Show(DeskFrom({"21"}));
    session.game.Score = 7;
    table->Undo();
    EXPECT_EQ(screens.Calls("Sound CardError").size(), 1u);
    EXPECT_EQ(session.game.Score, 7);
    EXPECT_EQ(Count(session.calls, "Move"), 0);
}

// Each kind of action, undone, gives back the exact desk it started from.
struct UndoCase {
    const char* name;
    // A function rather than a ready desk, because loading shares the card records: each run
    // builds its own, so no move can leak into another test.
    std::function<DeskData()> desk;
    bool drawOne;
    std::function<void(TableTest&, GameManager&)> act;
};
class UndoAnimationTest : public TableTest, public ::testing::WithParamInterface<UndoCase> {
public:
    // Passes on the protected table, which the lambdas in the parameter list could not reach
    // themselves.
    void Act() { GetParam().act(*this, *table); }
};

TEST_P(UndoAnimationTest, UndoRestoresTheExactDesk) {
    session.drawOne = GetParam().drawOne;
    Show(GetParam().desk());
    const std::string before = Desk();
    InFrame([this] { Act(); });
    Frames(60);
    // Without this check an action that did nothing would pass, since the desk would trivially
    // equal its earlier self.
    ASSERT_NE(Desk(), before);
    ASSERT_EQ(session.game.deskDatahistory.size(), 1u);
    InFrame([this] { table->Undo(); });
    Frames(90);
    EXPECT_EQ(Desk(), before);
    EXPECT_TRUE(session.game.deskDatahistory.empty());
    EXPECT_FALSE(screens.blocked);
    // The desk text says nothing about visibility, so the views are checked separately: none may
    // stay hidden once the animations are over.
    for (Card* view : table->Views().cardsList) EXPECT_TRUE(view->ImageShown()) << view->cardData.ID;
}

// The two card moves store their snapshot themselves and must do so before MoveCard, while the
// desk is still the one to restore. The stock rows store nothing by hand, because StockButtonClick
// takes its own snapshot.
INSTANTIATE_TEST_SUITE_P(
    Actions, UndoAnimationTest,
    ::testing::Values(
        UndoCase{"TapThatTurnedACardOver", [] { return DeskFrom({"#5 0", "21"}); }, true,
                 [](TableTest&, GameManager& t) {
                     // The second ID is the card that the move uncovers, here the face-down 5,
                     // with the status it had before. Location 7 is the first foundation, after
                     // the seven piles 0 to 6.
                     t.StoreDeskHistory(0, 5, cardStatus::unshowedInPlie, t.Views().cardsList[0]->Object().GetTransform().Position());
                     t.MoveCard(*t.CurrentDesk().Piles[0]->_list[1], CardData(0, cardStatus::topOfPile, 7, 0), 0.15f);
                 }},
        UndoCase{"WasteCardToAPile", [] { return DeskFrom({"21"}, "40 41 42 18", {}, "30"); }, true,
                 [](TableTest&, GameManager& t) {
                     // Here 42 is the waste card right below 18, which becomes the top when 18
                     // leaves for index 1 of the first pile.
                     t.StoreDeskHistory(18, 42, cardStatus::inWaste, {});
                     t.MoveCard(*t.CurrentDesk().Waste[3], CardData(18, cardStatus::inWaste, 0, 1), 0.15f);
                 }},
        UndoCase{"TurnOfThree", [] { return DeskFrom({"21"}, "40 41 42 43", {}, "30 31 32 33"); }, false,
                 [](TableTest&, GameManager& t) { t.StockButtonClick(); }},
        UndoCase{"TurnOfOne", [] { return DeskFrom({"21"}, "40 41 42 43", {}, "30 31"); }, true,
                 [](TableTest&, GameManager& t) { t.StockButtonClick(); }},
        UndoCase{"RecycleOfTen", [] { return DeskFrom({"21"}, "30 31 32 33 34 35 36 37 38 39"); }, false,
                 [](TableTest&, GameManager& t) { t.StockButtonClick(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, UndoOfATurnOverShowsTheCardFaceDownAgain) {
    Show(DeskFrom({"#5 0", "21"}));
    InFrame([this] {
        table->StoreDeskHistory(0, 5, cardStatus::unshowedInPlie, {});
        table->MoveCard(*table->CurrentDesk().Piles[0]->_list[1], CardData(0, cardStatus::topOfPile, 7, 0), 0.15f);
    });
    Frames(40);
    // The turn-over must really have happened on the view first, or the face-down checks after the
    // undo would prove nothing.
    ASSERT_TRUE(View(5)->ShowsFront());
    InFrame([this] { table->Undo(); });
    Frames(40);
    EXPECT_FALSE(View(5)->ShowsFront());
    EXPECT_FALSE(View(5)->IsTouchable());
}

// --- Stock ------------------------------------------------------------------------------------------

struct RecycleCase {
    const char* name;
    bool drawOne;
    std::vector<int> scores;  // after each recycle, from 200
};
class RecycleTest : public TableTest, public ::testing::WithParamInterface<RecycleCase> {};

// The desk starts with an empty stock, so the first round recycles at once. Later rounds first
// turn the whole stock into the waste again.
TEST_P(RecycleTest, RecyclesCostByDrawMode) {
    session.drawOne = GetParam().drawOne;
    Show(DeskFrom({"21"}, "30 31 32 33 34"));
    session.game.Score = 200;
    std::vector<int> scores;
    for (size_t r = 0; r < GetParam().scores.size(); ++r) {
        while (!table->Views().Stock.empty()) {
            table->StockButtonClick();
            Frames(40);
        }
        std::vector<int> order;
        for (Card* view : table->Views().Waste) order.push_back(view->cardData.ID);
        const int step = session.game.Step;
        table->StockButtonClick();
        Frames(40);
        EXPECT_EQ(session.game.Step, step) << "a recycle is no move";
        std::vector<int> stock;
        for (Card* view : table->Views().Stock) stock.push_back(view->cardData.ID);
        // The stock takes the waste order unchanged, and as turns draw from the front, the cards
        // come up again in the same sequence.
        EXPECT_EQ(stock, order);
        scores.push_back(session.game.Score);
    }
    EXPECT_EQ(scores, GetParam().scores);
}

// In draw one each recycle costs 25. In draw three the first three are free and the fourth costs
// 25, then three more are free and the eighth costs 25 again, giving 150.
INSTANTIATE_TEST_SUITE_P(Draws, RecycleTest,
                         ::testing::Values(RecycleCase{"DrawOne", true, {175, 150, 125}},
                                           RecycleCase{"DrawThree", false, {200, 200, 200, 175, 175, 175, 175, 150}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turns and recycles change the desk; the views take its lists and records.
TEST_F(TableTest, StockPressesKeepTheViewsOnTheDesk) {
    session.drawOne = false;
    Show(DeskFrom({"21"}, "40", {}, "30 31 32 33"));
    auto recordIds = [](const std::vector<CardRef>& records) {
        std::vector<int> out;
        for (const CardRef& record : records) out.push_back(record->ID);
        return out;
    };
    // The waste starts with 40. The presses bring 30 31 32, then 33, then recycle all five, then
    // bring 40 30 31, which leaves 32 33 in the stock.
    for (int press = 0; press < 4; ++press) {
        InFrame([this] { table->StockButtonClick(); });
        Frames(40);
        EXPECT_EQ(ToJsonLine(table->ViewsDesk()), Desk()) << "press " << press << ": the desk and the views agree";
    }
    // Three, the last one, a recycle in waste order, three again.
    EXPECT_EQ(recordIds(table->CurrentDesk().Waste), (std::vector<int>{40, 30, 31}));
    EXPECT_EQ(recordIds(table->CurrentDesk().Stock), (std::vector<int>{32, 33}));
}

TEST_F(TableTest, StockSpriteBlocksWhenARecycleWouldChangeNothing) {
    struct Case {
        bool drawOne;
        const char* waste;
        const char* sprite;
    };
    // A waste no larger than one turn would come back exactly as it was: one card in draw one,
    // three in draw three. One card more and the next turn shows a different top, so the recycle
    // is offered.
    for (const Case& c : {Case{true, "30", "block"}, Case{true, "30 31", "empty"}, Case{false, "30 31 32", "block"},
                          Case{false, "30 31 32 33", "empty"}}) {
        session.drawOne = c.drawOne;
        Show(DeskFrom({"21"}, c.waste));
        table->ApplyStockImage();
        EXPECT_EQ(table->StockImageName(), c.sprite) << c.waste;
    }
}

struct VegasCase {
    bool drawOne;
    int recycles;
};
class VegasStockTest : public TableTest, public ::testing::WithParamInterface<VegasCase> {};

// Vegas allows no recycle in draw one and two in draw three; a refused press
// leaves no snapshot and no counted move.
TEST_P(VegasStockTest, StockBlocksAfterTheAllowedRecycles) {
    session.game.ModeStates = gamesModeState::Vegas;
    session.drawOne = GetParam().drawOne;
    Show(DeskFrom({"21"}, "30 31 32 33 34", {}, "29"));
    table->ApplyStockImage();
    int recycles = 0;
    // The cap of 30 presses ends the loop should the block sprite not appear. ApplyStockImage is
    // called just once before it, so later changes of the sprite come from the presses themselves.
    for (int press = 0; press < 30 && table->StockImageName() != "block"; ++press) {
        // Counted before the press, since a press on an empty stock is a recycle.
        if (table->Views().Stock.empty()) ++recycles;
        table->StockButtonClick();
        Frames(40);
    }
    EXPECT_EQ(table->StockImageName(), "block");
    EXPECT_EQ(recycles, GetParam().recycles);
    const int step = session.game.Step;
    const size_t history = session.game.deskDatahistory.size();
    const std::string desk = Desk();
    table->StockButtonClick();
    Frames(5);
    EXPECT_EQ(session.game.Step, step);
    EXPECT_EQ(session.game.deskDatahistory.size(), history);
    EXPECT_EQ(Desk(), desk);
}

// Draw one blocks as soon as 29 is turned. Draw three turns 29, then recycles six cards and turns
// them in two presses, twice over, and blocks after the seventh press.
INSTANTIATE_TEST_SUITE_P(Draws, VegasStockTest,
                         ::testing::Values(VegasCase{true, 0}, VegasCase{false, 2}));

TEST_F(TableTest, DrawThreeWithTwoStockCardsTurnsBothAndFlipsTheLast) {
    session.drawOne = false;
    Show(DeskFrom({"21"}, "40", {}, "30 31"));
    InFrame([this] { table->StockButtonClick(); });
    // The sound follows the draw mode, not the number of cards: two cards still play Draw3.
    EXPECT_EQ(screens.Calls("Sound Draw3").size(), 1u);
    Frames(40);
    ASSERT_EQ(table->Views().Waste.size(), 3u);
    EXPECT_EQ(table->Views().Waste.back()->cardData.ID, 31);
    EXPECT_TRUE(table->Views().Stock.empty());
    // TempCard has to be empty again once the turn has settled.
    EXPECT_TRUE(table->Views().TempCard.empty());
    for (Card* view : table->Views().Waste) EXPECT_TRUE(view->ImageShown());
    EXPECT_TRUE(table->Views().Waste.back()->IsTouchable());
    EXPECT_FALSE(table->Views().Waste[1]->IsTouchable());
    // With three waste cards none lies flat, so the oldest one starts the fan on WasteLayout.
    EXPECT_EQ(table->Views().Waste[0]->Object().Parent(), table->Parts().WasteLayout);
}
