/*
 * Checks move search, win tests, applying moves and stock turns on small desks written as text.
 * DeskFrom takes piles, waste, foundations and stock, each with its lowest or first card first; #
 * marks a face-down card. A card's number divided by 4 gives its rank from ace = 0, and the
 * remainder its suit, with 0 and 1 black and 2 and 3 red. Locations 0 to 6 are piles, 7 to 10
 * foundations, 11 the waste and 12 the stock. The searches only read the desk they are given,
 * while Move and Roll change the tool's runtimeDeskdata, which those tests compare afterwards.
 */
#include <gtest/gtest.h>

#include "DeskFixture.h"
#include "model/GamePlayTool.h"

// Index: move search, all moves, end tests, applying moves, stock turns

namespace {
// Returns a copy of the pile's last card. The pile must not be empty, since back() on an empty
// list is undefined.
CardData Top(const DeskData& desk, int pile) { return *desk.Piles[pile]->_list.back(); }

// (LocationCode, index) of each move's destination, in order.
std::vector<std::pair<int, int>> Targets(const std::vector<MoveData>& moves) {
    // The order is kept, so a comparison also pins which destination the search prefers.
    std::vector<std::pair<int, int>> out;
    for (auto& m : moves) out.emplace_back(m.to.LocationCode, m.to.index);
    return out;
}

// Stands in for the game behind a GamePlayTool. The defaults are standard draw one, and won only
// records that SetWin was called.
struct FakeGame : RulesContext {
    bool vegas = false, drawOne = true, won = false;
    bool IsVegas() const override { return vegas; }
    bool IsDrawOne() const override { return drawOne; }
    void SetWin() override { won = true; }
};
}  // namespace

// --- Move search ------------------------------------------------------------------

TEST(MoveSearch, AnAceGoesOnlyToTheFirstEmptyFoundationEvenWhenAPileTakesIt) {
    // Card 0 is a black ace and 6 a red two, so pile 1 would take it. Foundation 7 already holds
    // ace 1, which makes 8 the first empty one, and the pile is not offered at all.
    DeskData desk = DeskFrom({"0", "6"}, "", {"1"});
    auto moves = GamePlayTool::findMove(Top(desk, 0), desk);
    EXPECT_EQ(Targets(moves), (std::vector<std::pair<int, int>>{{8, 0}}));
    EXPECT_EQ(Targets(GamePlayTool::findMoveClick(Top(desk, 0), desk)), Targets(moves));
    EXPECT_EQ(moves[0].to.ID, 0);
    EXPECT_EQ(moves[0].from, Top(desk, 0));
}

TEST(MoveSearch, FoundationTargetsComeBeforePileTargets) {
    // The two of suit 0 on pile 0; its ace on foundation 2; a red three on pile 1.
    DeskData desk = DeskFrom({"4", "#20 10"}, "", {"", "", "0"});
    auto moves = GamePlayTool::findMove(Top(desk, 0), desk);
    // Foundation 2 is location 9, where the ace fills index 0, so the two goes to index 1. Pile 1
    // holds two cards, so its free index is 2.
    EXPECT_EQ(Targets(moves), (std::vector<std::pair<int, int>>{{9, 1}, {1, 2}}));
    // The search marks a foundation destination topOfPile as well, so the status of a destination
    // does not tell which kind of place it is.
    EXPECT_EQ(moves[0].to.status, cardStatus::topOfPile);
}

TEST(MoveSearch, WasteCardToAnEmptyPileOrItsFoundation) {
    DeskData desk = DeskFrom({"4", "20"}, "48 5", {"1"});
    auto moves = GamePlayTool::findMove(*desk.Waste.back(), desk);
    // Card 5, a black two, lies on king 48 in the waste and fits on ace 1. Once it is popped, the
    // king is on top and each of the empty piles 2 to 6 is offered, lowest first.
    EXPECT_EQ(Targets(moves), (std::vector<std::pair<int, int>>{{7, 1}}));
    desk.Waste.pop_back();
    EXPECT_EQ(Targets(GamePlayTool::findMove(*desk.Waste.back(), desk)),
              (std::vector<std::pair<int, int>>{{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST(MoveSearch, KingsAreOfferedAnEmptyPileOnlyWhenItGainsSomething) {
    // A king alone at the bottom of pile 3, pile 5 the only empty pile.
    DeskData bottom = DeskFrom({"1", "2", "3", "48", "5", "", "7"});
    // Moving this king would only swap one empty pile for another, so findMove drops it.
    // findMoveClick does not weigh the gain and still returns the legal destination; the king on a
    // foundation below is treated the same way.
    EXPECT_TRUE(GamePlayTool::findMove(Top(bottom, 3), bottom).empty());
    EXPECT_EQ(Targets(GamePlayTool::findMoveClick(Top(bottom, 3), bottom)),
              (std::vector<std::pair<int, int>>{{5, 0}}));

    // A king on a foundation.
    DeskData founded = DeskFrom({"1", "2", "3", "9", "5", "", "7"}, "", {SuitRun(0, 13)});
    CardData king = *founded.Foundations[0]->_list.back();
    EXPECT_TRUE(GamePlayTool::findMove(king, founded).empty());
    EXPECT_EQ(Targets(GamePlayTool::findMoveClick(king, founded)), (std::vector<std::pair<int, int>>{{5, 0}}));

    // A king lying on another card is offered the empty pile.
    DeskData covering = DeskFrom({"1", "2", "3", "#9 48", "5", "", "7"});
    EXPECT_EQ(Targets(GamePlayTool::findMove(Top(covering, 3), covering)),
              (std::vector<std::pair<int, int>>{{5, 0}}));
}

TEST(MoveSearch, SameRankShuffleIsDroppedUnlessTheUncoveredCardCanPlay) {
    // Six of suit 2 on a face-up seven of suit 0 in pile 1; seven of suit 1 on pile 4.
    DeskData idle = DeskFrom({"", "#3 24 22", "", "", "25"});
    CardData six = Top(idle, 1);
    // The red six 22 would leave one black seven for another, and the uncovered 24 has no red
    // eight to go to, so findMove sees no gain. The click search still lists the move.
    EXPECT_TRUE(GamePlayTool::findMove(six, idle).empty());
    EXPECT_EQ(Targets(GamePlayTool::findMoveClick(six, idle)), (std::vector<std::pair<int, int>>{{4, 1}}));

    // With a red eight on pile 2 the uncovered seven could move, so the six may go.
    DeskData useful = DeskFrom({"", "#3 24 22", "30", "", "25"});
    EXPECT_EQ(Targets(GamePlayTool::findMove(Top(useful, 1), useful)), (std::vector<std::pair<int, int>>{{4, 1}}));

    // A face-down card beneath means the move uncovers something: kept.
    DeskData hidden = DeskFrom({"", "#24 22", "", "", "25"});
    EXPECT_EQ(Targets(GamePlayTool::findMove(Top(hidden, 1), hidden)), (std::vector<std::pair<int, int>>{{4, 1}}));
}

TEST(MoveSearch, PileTargetsNeedOneRankHigherAndTheOtherColour) {
    // Card 5 is a black two. Threes 10 and 11 are red and take it; 8 and 9 are threes of its own
    // colour, 14 is a red four, and 2 is a red ace. The last case puts red queen 46 on black king
    // 49.
    struct Case { int card, top; bool accepted; } cases[] = {
        {5, 10, true}, {5, 11, true}, {5, 8, false}, {5, 9, false}, {5, 14, false}, {5, 2, false}, {46, 49, true},
    };
    for (auto c : cases) {
        DeskData desk = DeskFrom({std::to_string(c.card), std::to_string(c.top)});
        // The click search is used because findMove may drop legal moves that gain nothing. With
        // no foundations set up, a move found here can only be to a pile.
        auto moves = GamePlayTool::findMoveClick(Top(desk, 0), desk);
        EXPECT_EQ(!moves.empty(), c.accepted) << c.card << " on " << c.top;
    }
}

TEST(MoveSearch, SearchingDoesNotChangeTheDesk) {
    DeskData desk = DeskFrom({"0", "#3 24 22", "34", "", "25"}, "48", {}, "7");
    std::string before = ToJsonLine(desk);
    // The desk is compared as serialized text, so a changed index or status that the text carries
    // shows up as well as a moved card.
    GamePlayTool::findAllMove(desk);
    GamePlayTool::findMoveClick(Top(desk, 1), desk);
    EXPECT_EQ(ToJsonLine(desk), before);
}

// --- All moves ----------------------------------------------------------------------

TEST(AllMoves, LowestPileAndLowestCardFirstThenTheWaste) {
    // Pile 0: a black nine (33) under a red eight (30), over a face-down card;
    // piles 1 and 2: red tens; waste: an ace.
    DeskData desk = DeskFrom({"#40 33 30", "38", "39"}, "3");
    auto moves = GamePlayTool::findAllMove(desk);
    // The run starting at nine 33 fits both red tens, 38 and 39, at index 1. Eight 30 has no black
    // nine to go to, and ace 3 from the waste comes last, for foundation 7.
    std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {7, 0}};
    EXPECT_EQ(Targets(moves), expected);
    EXPECT_EQ(moves[0].from.ID, 33);
    EXPECT_EQ(moves[0].from.index, 1);
    EXPECT_EQ(moves[2].from.ID, 3);
}

// --- End tests ------------------------------------------------------------------------

TEST(EndTests, WonDependsOnDrawModeVegasAndWhatIsLeftInTheStock) {
    // The pile cards are all face up, so only the stock decides. Ten cards left are fine in
    // standard draw one, but not in draw three or under Vegas rules. One card left still wins in
    // draw three, and an empty stock wins under Vegas rules.
    struct Case { bool drawOne, vegas; std::string stock; bool won; } cases[] = {
        {true, false, "20 21 22 23 24 25 26 27 28 29", true},
        {false, false, "20 21 22 23 24 25 26 27 28 29", false},
        {true, true, "20 21 22 23 24 25 26 27 28 29", false},
        {false, false, "20", true},
        {true, true, "", true},
    };
    for (const auto& c : cases) {
        FakeGame game;
        game.vegas = c.vegas;
        GamePlayTool tool;
        tool.context = &game;
        DeskData desk = DeskFrom({"48 45", "30"}, "", {}, c.stock);
        // The draw mode is passed as an argument, while the Vegas setting is read through the
        // context.
        EXPECT_EQ(tool.IsWin(desk, c.drawOne), c.won) << c.drawOne << c.vegas << c.stock;
        // SetWin must be called exactly when IsWin returns true; each case has its own game, so
        // won starts out false.
        EXPECT_EQ(game.won, c.won);
    }
    // With a face-down card in a pile, even the draw-one mode is no win.
    GamePlayTool tool;
    DeskData hidden = DeskFrom({"#48 45"});
    EXPECT_FALSE(tool.IsWin(hidden, true));
}

TEST(EndTests, DoneNeedsFourCompleteFoundations) {
    // The last suit stops at its queen, so 51 cards are home and the desk must not count as done.
    // A default-made desk, with nothing on it, must not count either.
    DeskData three = DeskFrom({}, "", {SuitRun(0, 13), SuitRun(1, 13), SuitRun(2, 13), SuitRun(3, 12)});
    EXPECT_FALSE(GamePlayTool::CheckisDone(three));
    DeskData all = DeskFrom({}, "", {SuitRun(0, 13), SuitRun(1, 13), SuitRun(2, 13), SuitRun(3, 13)});
    EXPECT_TRUE(GamePlayTool::CheckisDone(all));
    EXPECT_FALSE(GamePlayTool::CheckisDone(DeskData()));
}

// --- Applying moves ------------------------------------------------------------------

TEST(ApplyMove, ARunMovesInOrderAndTheCardBeneathTurnsUp) {
    GamePlayTool tool;
    tool.runtimeDeskdata = DeskFrom({"#40 33 26", "38"});
    // Move takes the named card and all that lie above it. It does not check that they form a
    // proper run: here 26, a seven, rides on 33, a nine. Choosing a legal move is left to the
    // searches.
    tool.Move(*tool.runtimeDeskdata.Piles[0]->_list[1], CardData(33, cardStatus::showedInPlieButNotTop, 1, 1));
    const auto& desk = tool.runtimeDeskdata;
    ASSERT_EQ(desk.Piles[1]->_list.size(), 3u);
    // The status and index of the cards on both piles are brought up to date: 38 is no longer on
    // top, 26 now is, and the face-down 40 left on pile 0 turns up as its top.
    EXPECT_EQ(*desk.Piles[1]->_list[0], CardData(38, cardStatus::showedInPlieButNotTop, 1, 0));
    EXPECT_EQ(*desk.Piles[1]->_list[1], CardData(33, cardStatus::showedInPlieButNotTop, 1, 1));
    EXPECT_EQ(*desk.Piles[1]->_list[2], CardData(26, cardStatus::topOfPile, 1, 2));
    ASSERT_EQ(desk.Piles[0]->_list.size(), 1u);
    EXPECT_EQ(*desk.Piles[0]->_list[0], CardData(40, cardStatus::topOfPile, 0, 0));
}

TEST(ApplyMove, WasteCardsGoToPilesAndFoundations) {
    GamePlayTool tool;
    tool.runtimeDeskdata = DeskFrom({"38"}, "5 33", {"1"});
    // The destinations carry the status inWaste, yet the cards end as topOfPile and inFoundation,
    // so Move sets the status from the place and not from the argument. Card 33 has to go first,
    // as it covers 5.
    tool.Move(*tool.runtimeDeskdata.Waste[1], CardData(33, cardStatus::inWaste, 0, 1));
    tool.Move(*tool.runtimeDeskdata.Waste[0], CardData(5, cardStatus::inWaste, 7, 1));
    const auto& desk = tool.runtimeDeskdata;
    EXPECT_TRUE(desk.Waste.empty());
    EXPECT_EQ(*desk.Piles[0]->_list[0], CardData(38, cardStatus::showedInPlieButNotTop, 0, 0));
    EXPECT_EQ(*desk.Piles[0]->_list[1], CardData(33, cardStatus::topOfPile, 0, 1));
    EXPECT_EQ(*desk.Foundations[0]->_list[1], CardData(5, cardStatus::inFoundation, 7, 1));
}

TEST(ApplyMove, PileTopToFoundationTurnsTheCardBeneath) {
    GamePlayTool tool;
    tool.runtimeDeskdata = DeskFrom({"#9 4"}, "", {"0"});
    tool.Move(*tool.runtimeDeskdata.Piles[0]->_list[1], CardData(4, cardStatus::topOfPile, 7, 1));
    EXPECT_EQ(*tool.runtimeDeskdata.Foundations[0]->_list[1], CardData(4, cardStatus::inFoundation, 7, 1));
    EXPECT_EQ(*tool.runtimeDeskdata.Piles[0]->_list[0], CardData(9, cardStatus::topOfPile, 0, 0));
}

TEST(ApplyMove, AFoundationTopGoesBackOntoAPile) {
    // The black three of suit 1 leaves its foundation for a red four.
    GamePlayTool tool;
    tool.runtimeDeskdata = DeskFrom({"#20 14"}, "", {"1 5 9"});
    tool.Move(*tool.runtimeDeskdata.Foundations[0]->_list[2], CardData(9, cardStatus::inFoundation, 0, 2));
    const auto& desk = tool.runtimeDeskdata;
    ASSERT_EQ(desk.Foundations[0]->_list.size(), 2u);
    EXPECT_EQ(*desk.Piles[0]->_list[1], CardData(14, cardStatus::showedInPlieButNotTop, 0, 1));
    EXPECT_EQ(*desk.Piles[0]->_list[2], CardData(9, cardStatus::topOfPile, 0, 2));
    // Only the top leaves a foundation.
    tool.runtimeDeskdata = DeskFrom({"#20 14"}, "", {"1 5 9"});
    // Card 5 sits at index 1 with 9 above it. Unlike a pile, a foundation gives up no run, so the
    // move is ignored and all three cards stay.
    tool.Move(*tool.runtimeDeskdata.Foundations[0]->_list[1], CardData(5, cardStatus::inFoundation, 0, 2));
    EXPECT_EQ(tool.runtimeDeskdata.Foundations[0]->_list.size(), 3u);
}

TEST(ApplyMove, MovesThatCannotApplyLeaveTheDeskAlone) {
    GamePlayTool tool;
    // One desk serves all cases, since none may change it. Index 5 and location 20 lie outside the
    // lists, so Move must find out that the card exists before it takes anything.
    tool.runtimeDeskdata = DeskFrom({"#9 4", "8"}, "", {"0"}, "12");
    std::string before = ToJsonLine(tool.runtimeDeskdata);
    struct Case { CardData from, to; } cases[] = {
        {CardData(0, cardStatus::inFoundation, 7, 0), CardData(0, cardStatus::inFoundation, 8, 0)},  // foundation to foundation
        {CardData(12, cardStatus::inStock, 12, 0), CardData(12, cardStatus::inStock, 1, 1)},        // from the stock
        {CardData(4, cardStatus::topOfPile, 0, 1), CardData(4, cardStatus::topOfPile, 0, 2)},       // onto its own pile
        {CardData(4, cardStatus::topOfPile, 0, 5), CardData(4, cardStatus::topOfPile, 1, 1)},       // no card there
        {CardData(4, cardStatus::topOfPile, 0, 1), CardData(4, cardStatus::topOfPile, 11, 0)},      // to the waste
        {CardData(4, cardStatus::topOfPile, 20, 1), CardData(4, cardStatus::topOfPile, 1, 1)},      // no such list
    };
    for (const auto& c : cases) {
        tool.Move(c.from, c.to);
        EXPECT_EQ(ToJsonLine(tool.runtimeDeskdata), before);
    }
}

// --- Stock turns ---------------------------------------------------------------------

TEST(Roll, DrawOneTurnsOneCardAndRecyclesAnEmptyStock) {
    GamePlayTool tool;
    tool.runtimeDeskdata = DeskFrom({}, "", {}, "10 11");
    // No context is set here, and Roll then turns a single card. The first card of the stock
    // leaves first, and the remaining 11 moves up from index 1 to 0.
    tool.Roll();
    EXPECT_EQ(*tool.runtimeDeskdata.Waste[0], CardData(10, cardStatus::inWaste, 11, 0));
    EXPECT_EQ(*tool.runtimeDeskdata.Stock[0], CardData(11, cardStatus::inStock, 12, 0));
    // The second turn empties the stock and the third only recycles. The waste goes back with 10
    // in front, so a second pass deals the same order as the first.
    tool.Roll();
    tool.Roll();
    ASSERT_EQ(tool.runtimeDeskdata.Stock.size(), 2u);
    EXPECT_TRUE(tool.runtimeDeskdata.Waste.empty());
    EXPECT_EQ(*tool.runtimeDeskdata.Stock[0], CardData(10, cardStatus::inStock, 12, 0));
    EXPECT_EQ(*tool.runtimeDeskdata.Stock[1], CardData(11, cardStatus::inStock, 12, 1));
}

TEST(Roll, DrawThreeTurnsWhatIsLeftThenRecycles) {
    FakeGame game;
    game.drawOne = false;
    GamePlayTool tool;
    tool.context = &game;
    tool.runtimeDeskdata = DeskFrom({}, "", {}, "10 11 12 13 14");
    // Five cards go as three, then two, then a recycle. The first turn leaves 12 on top of the
    // waste, the second puts 14 at index 4, and the third brings all five back with 10 in front.
    tool.Roll();
    EXPECT_EQ(tool.runtimeDeskdata.Waste.size(), 3u);
    EXPECT_EQ(tool.runtimeDeskdata.Waste.back()->ID, 12);
    tool.Roll();
    EXPECT_TRUE(tool.runtimeDeskdata.Stock.empty());
    EXPECT_EQ(*tool.runtimeDeskdata.Waste.back(), CardData(14, cardStatus::inWaste, 11, 4));
    tool.Roll();
    EXPECT_EQ(tool.runtimeDeskdata.Stock.size(), 5u);
    EXPECT_EQ(tool.runtimeDeskdata.Stock.front()->ID, 10);
    EXPECT_TRUE(tool.runtimeDeskdata.Waste.empty());
}
