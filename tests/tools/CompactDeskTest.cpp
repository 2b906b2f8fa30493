/*
 * Drives the rules model and the compact desk side by side and stops at the first difference.
 * WalkAndCompare keeps one desk in each form, changes both with the same move or stock turn, and
 * compares the move lists before and the cards after. The solver test does the same for whole
 * play-outs, with ReferencePlayOut as the model. Seeds are fixed, so a failure comes back on the
 * next run.
 */
#include <gtest/gtest.h>

#include "base/JsonRecord.h"
#include "model/CompactDesk.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"
#include "tools/DealSolver.h"
#include "ReferencePlayOut.h"

// The compact desk must be the rules model in another form: the same moves in
// the same order, the same desk after every move and stock turn, and so the
// same play-out lines for the same random draws.

namespace {
// Turns the compact moves into the model's type without sorting them, so that comparing with
// findAllMove also checks the order. Only the first count elements of the buffer are filled.
std::vector<MoveData> Listed(const CompactDesk& desk) {
    CompactMove moves[CompactDesk::MaxMoves];
    int count = desk.ListMoves(moves);
    std::vector<MoveData> out;
    for (int i = 0; i < count; ++i) out.push_back(moves[i].ToMoveData());
    return out;
}

// Every list of both desks, card by card.
bool SameDesk(const DeskData& a, const DeskData& b) {
    // Relies on the location codes being consecutive from FirstPile to Stock. Sizes are compared
    // first, so y[i] stays in range, and the cards are compared by value, not by address.
    for (int code = Location::FirstPile; code <= Location::Stock; ++code) {
        const auto& x = *a.ListAt(code);
        const auto& y = *b.ListAt(code);
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!(*x[i] == *y[i])) return false;
    }
    return true;
}

CompactDesk Compacted(const DeskData& desk) {
    CompactDesk compact;
    EXPECT_TRUE(CompactDesk::FromDesk(desk, compact));
    return compact;
}

// Walks random reachable positions of random deals, playing a random listed
// move or a stock turn, and checks both forms agree at every position.
void WalkAndCompare(bool drawOne, int deals, int stepsPerDeal, std::uint64_t seed) {
    SolverRandom random(seed);
    int positions = 0;
    for (int deal = 0; deal < deals; ++deal) {
        DeskData desk = GamePlayTool::MakeDeskData(DealSolver::RandomLv(random));
        CompactDesk compact = Compacted(desk);
        for (int step = 0; step < stepsPerDeal; ++step, ++positions) {
            std::vector<MoveData> expected = GamePlayTool::findAllMove(desk);
            ASSERT_EQ(Listed(compact), expected) << "deal " << deal << " step " << step << ": " << ToJsonLine(desk);
            // A desk without moves has to turn the stock, and the test for that comes first so
            // that Below is not given an empty list's size further down. Otherwise about one step
            // in four is a turn.
            if (expected.empty() || random.Below(4) == 0) {
                GamePlayTool::RollStock(desk, drawOne);
                compact.Roll(drawOne);
            } else {
                // The reference points into the expected list, not into the desk, so it stays
                // valid while ApplyMove changes the desk and is still usable for the compact one.
                const MoveData& move = expected[static_cast<size_t>(random.Below(static_cast<int>(expected.size())))];
                GamePlayTool::ApplyMove(desk, move.from, move.to);
                compact.Apply(Compact(move));
            }
            ASSERT_TRUE(SameDesk(compact.ToDesk(), desk)) << "deal " << deal << " step " << step << ": " << ToJsonLine(desk);
            ASSERT_EQ(compact.IsDone(), GamePlayTool::CheckisDone(desk));
        }
    }
    EXPECT_GT(positions, 0);
}
}  // namespace

// 200 deals of 120 steps compare 24,000 positions.
TEST(CompactDesk, ListsAppliesAndTurnsExactlyAsTheRulesModelDrawOne) { WalkAndCompare(true, 200, 120, 11); }

TEST(CompactDesk, ListsAppliesAndTurnsExactlyAsTheRulesModelDrawThree) { WalkAndCompare(false, 200, 120, 12); }

TEST(CompactDesk, RefusesDesksThatBreakTheInvariants) {
    std::vector<int> code(52);
    for (int i = 0; i < 52; ++i) code[static_cast<size_t>(i)] = i;
    DeskData desk = GamePlayTool::MakeDeskData(code);
    CompactDesk compact;
    ASSERT_TRUE(CompactDesk::FromDesk(desk, compact));

    // Each bad desk is a fresh copy of the good one with a single change, so a refusal points to
    // one rule.
    DeskData wrongStatus(desk);
    wrongStatus.Stock[0]->status = cardStatus::inWaste;
    EXPECT_FALSE(CompactDesk::FromDesk(wrongStatus, compact));

    DeskData duplicate(desk);
    duplicate.Stock[0]->ID = 0;
    EXPECT_FALSE(CompactDesk::FromDesk(duplicate, compact));

    DeskData noShape;
    EXPECT_FALSE(CompactDesk::FromDesk(noShape, compact));
}

TEST(DealSolver, PlaysTheSameLinesAsThePlayOutWrittenOnTheRulesModel) {
    for (bool drawOne : {true, false}) {
        SolverRandom deals(drawOne ? 5 : 6);
        // One solver serves all play-outs of a draw mode, so anything left over from an earlier
        // one would show up as a difference.
        DealSolver solver(150, drawOne);
        int won = 0;
        for (int deal = 0; deal < 40; ++deal) {
            DeskData desk = GamePlayTool::MakeDeskData(DealSolver::RandomLv(deals));
            CompactDesk compact = Compacted(desk);
            for (int run = 0; run < 5; ++run) {
                // Gives each run its own seed: deal 3, run 2 uses 302. Runs stay below 100, so
                // seeds do not repeat.
                const std::uint64_t seed = static_cast<std::uint64_t>(deal * 100 + run);
                // Two generators with equal seeds, one for each side. A shared one would give the
                // second play-out different draws.
                SolverRandom a(seed), b(seed);
                PlayOutLine expected, actual;
                // The same two desks serve five runs, so neither play-out may change the desk it
                // is given.
                ReferencePlayOut(desk, 150, drawOne, a, expected);
                solver.PlayOut(compact, b, actual);
                // Stops here on a difference, because the later lists mean little once the moves
                // have parted.
                ASSERT_EQ(actual.moves, expected.moves) << "deal " << deal << " run " << run;
                EXPECT_EQ(actual.SplitChoice, expected.SplitChoice);
                EXPECT_EQ(actual.foundationOrder, expected.foundationOrder);
                EXPECT_EQ(actual.foundationOrderMove, expected.foundationOrderMove);
                EXPECT_EQ(actual.won, expected.won);
                won += actual.won;
            }
        }
        EXPECT_GT(won, 0) << "the comparison should include won play-outs";
    }
}
