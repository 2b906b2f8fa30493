/*
 * Tests a single play-out, the solver that repeats play-outs, and the tally that sums up the wins.
 * The play-out tests use desks built so that no table move exists, which makes the number of stock
 * turns predictable, and Play checks each line against the reference play-out. The tally tests
 * feed in made-up winning lines, so that averages, rates and the choice of the best line can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"
#include "tools/DealSolver.h"
#include "tools/WinTally.h"
#include "ReferencePlayOut.h"

namespace {
// Suit 0 complete on foundation 0; kings 50 and 51 alone on piles 0 and 1; the
// queen 46 over five face-down cards on pile 2; piles 3..6 empty. Nothing on
// the table can move, and of the 31 waste cards only the ace of suit 1 (ID 1)
// can, placed at waste position `acePosition`.
DeskData StuckDeskWithAceInWaste(int acePosition) {
    // Card IDs are rank * 4 + suit. The loops add 9 + 10 + 11 = 30 cards and the ace makes 31;
    // with 8 on the piles and 13 on the foundation, that is the full 52.
    std::vector<int> waste;
    for (int rank = 1; rank <= 9; ++rank) waste.push_back(rank * 4 + 1);
    for (int rank = 1; rank <= 10; ++rank) waste.push_back(rank * 4 + 2);
    for (int rank = 1; rank <= 11; ++rank) waste.push_back(rank * 4 + 3);
    waste.insert(waste.begin() + acePosition, 1);
    std::string wasteText;
    for (int id : waste) wasteText += std::to_string(id) + " ";
    return DeskFrom({"50", "51", "#49 #2 #3 #45 #41 46"}, wasteText, {SuitRun(0, 13)});
}

// The same cards with nothing to turn: all but the seven tops lie face down.
DeskData StuckDeskWithEmptyStock() {
    // The tops are 50, 51, 46, 47, 42, 43 and 38, all of suits 2 and 3, and no two of them stack.
    // The aces 1, 2 and 3 are face down, so no other foundation can start.
    return DeskFrom({"#1 #2 #3 #5 #9 #13 50", "#17 #21 #25 #29 #33 #37 51", "#41 #45 #49 #6 #10 #14 46",
                     "#18 #22 #26 #30 #34 #7 47", "#11 #15 #19 #23 42", "#27 #31 43", "#35 #39 38"},
                    "", {SuitRun(0, 13)});
}

// Both play-outs get their own generator with the same seed. Their moves agree only if they list
// the candidates in the same order and draw random numbers at the same points.
PlayOutLine Play(const DeskData& desk, int maxStep) {
    CompactDesk compact;
    EXPECT_TRUE(CompactDesk::FromDesk(desk, compact));
    DealSolver solver(maxStep, true);
    SolverRandom a(1), b(1);
    PlayOutLine line, reference;
    solver.PlayOut(compact, a, line);
    ReferencePlayOut(desk, maxStep, true, b, reference);
    EXPECT_EQ(line.moves, reference.moves);
    return line;
}

// A made-up win: the tally needs only the number of moves, so all are stock turns. order is copied
// first and moved second; the other way round the copy would be taken from a moved-from vector.
PlayOutLine Won(int length, std::vector<int> order, int split) {
    PlayOutLine line;
    line.moves.assign(static_cast<size_t>(length), CompactMove::StockTurn());
    line.foundationOrder = order;
    line.foundationOrderMove = std::move(order);
    line.SplitChoice = split;
    line.won = true;
    return line;
}
}  // namespace

TEST(PlayOut, TurnsTheStockUpTo27TimesInARowWithoutCountingDecisions) {
    // The ace shows after the recycle and 26 more turns: still played, though maxStep is 1.
    PlayOutLine reached = Play(StuckDeskWithAceInWaste(25), 1);
    // One recycle and 26 single draws make 27 turns and bring waste positions 0 to 25 back, with
    // the ace on top. Playing it is move 28, which is also the number stored in
    // foundationOrderMove.
    ASSERT_EQ(reached.moves.size(), 28u);
    EXPECT_TRUE(std::all_of(reached.moves.begin(), reached.moves.end() - 1,
                            [](const CompactMove& m) { return m.IsStockTurn(); }));
    EXPECT_EQ(reached.moves.back().ToMoveData(),
              MoveData(CardData(1, cardStatus::inWaste, 11, 25), CardData(1, cardStatus::inWaste, 8, 0)));
    EXPECT_EQ(reached.foundationOrderMove, std::vector<int>{28});

    // One turn later is one too many: the play-out ends after 27 turns.
    PlayOutLine missed = Play(StuckDeskWithAceInWaste(26), 1);
    EXPECT_EQ(missed.moves.size(), 27u);
    EXPECT_FALSE(missed.won);
}

TEST(PlayOut, MakesAll27TurnsWhenStockAndWasteAreEmpty) {
    PlayOutLine line = Play(StuckDeskWithEmptyStock(), 150);
    // A turn is recorded even when there is no card to turn.
    EXPECT_EQ(line.moves, std::vector<CompactMove>(27, CompactMove::StockTurn()));
    EXPECT_FALSE(line.won);
}

TEST(PlayOut, NoDecisionsAllowedMakesAnEmptyLine) {
    PlayOutLine line = Play(StuckDeskWithAceInWaste(25), 0);
    EXPECT_TRUE(line.moves.empty());
}

TEST(DealSolver, NoPlayOutsWinNothing) {
    SolverRandom random(3);
    CompactDesk dealt;
    ASSERT_TRUE(CompactDesk::FromDesk(GamePlayTool::MakeDeskData(DealSolver::RandomLv(random)), dealt));
    // Zero and negative counts both mean no play-outs, and the result is empty.
    EXPECT_TRUE(DealSolver(150, true).Solve(dealt, 0, random).Empty());
    EXPECT_TRUE(DealSolver(150, true).Solve(dealt, -5, random).Empty());
}

TEST(DealSolver, RandomLvIsAPermutation) {
    SolverRandom random(4);
    EXPECT_TRUE(GamePlayTool::IsValidDeskCode(DealSolver::RandomLv(random)));
}

TEST(WinTally, KeepsTheFirstFoundShortestLineWithItsOwnFoundationOrder) {
    WinTally tally;
    tally.Add(Won(5, {0, 4}, 1));
    tally.Add(Won(3, {1, 5}, 2));
    tally.Add(Won(3, {2, 6}, 6));
    // Three wins in 4 runs give 300 / 4 = 75. The second and third lines tie at 3 moves, so
    // SplitChoice 2 and order {1, 5} show that the earlier one was kept.
    SavedDeskData result = tally.Result(std::vector<int>(52, 0), 4);
    EXPECT_EQ(result.WinCount, 3);
    EXPECT_EQ(result.MinWinStep, 3);
    EXPECT_EQ(result.MaxWinStep, 5);
    EXPECT_EQ(result.AvgWinStep, 3);  // 11 / 3
    EXPECT_EQ(result.AvgChoice, 3);   // 9 / 3
    EXPECT_EQ(result.WinRate, 75);
    EXPECT_EQ(result.WinMove._list.size(), 3u);
    EXPECT_EQ(result.WinMove.SplitChoice, 2);
    EXPECT_EQ(result.FoundationOrder, (std::vector<int>{1, 5}));
    EXPECT_EQ(result.FoundationOrderMove, (std::vector<int>{1, 5}));
    EXPECT_EQ(result.WinMove._list[0], MoveData::StockTurn());
}

TEST(WinTally, TruncatesTheWinRate) {
    WinTally tally;
    tally.Add(Won(4, {}, 0));
    tally.Add(Won(5, {}, 1));
    SavedDeskData result = tally.Result(std::vector<int>(52, 0), 3);
    // 200 / 3 is cut to 66, (4 + 5) / 2 to 4 and (0 + 1) / 2 to 0.
    EXPECT_EQ(result.WinRate, 66);
    EXPECT_EQ(result.AvgWinStep, 4);
    EXPECT_EQ(result.AvgChoice, 0);
}
