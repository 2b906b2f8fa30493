#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "exact/CardsInReach.h"
#include "exact/ReferenceCheck.h"
#include "exact/ReferenceDesk.h"
#include "exact/ReferencePositions.h"
#include "exact/ReferenceSolver.h"
#include "model/CatalogueFile.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"
#include "model/StockRules.h"

// The reference search against the rules model, then the exact solver
// against the reference on many small desks: the solver's pruning (the focus
// after a move, cards played home that may come back down, the moves a
// position met again has tried, the walled-in check) must never turn a won
// desk into a lost one.

namespace {
constexpr SolveRules Modes[] = {{true, false, 0}, {false, false, 0}, {true, true, 0}, {false, true, 1}};

std::vector<GamePlayLvData> Catalogue(bool drawOne) {
    GamePlayLvDatas catalogue;
    std::string error;
    const std::string file = drawOne ? "/draw1.catalogue" : "/draw3.catalogue";
    EXPECT_TRUE(CatalogueFile::ReadFile(std::string(EXACT_TEST_DATA_DIR) + file, catalogue, &error)) << error;
    return catalogue.data;
}

auto Order(const MoveData& m) {
    return std::tuple(m.from.ID, m.from.status, m.from.LocationCode, m.from.index, m.to.ID, m.to.status,
                      m.to.LocationCode, m.to.index);
}

void Sort(std::vector<MoveData>& moves) {
    std::sort(moves.begin(), moves.end(), [](const MoveData& x, const MoveData& y) { return Order(x) < Order(y); });
}

int FirstEmptyFoundation(const DeskData& desk) {
    for (int f = 0; f < 4; ++f)
        if (desk.Foundations[static_cast<size_t>(f)]->_list.empty()) return Location::FirstFoundation + f;
    return -1;
}

// Every move a tap or a drag makes, and the stock press when the game takes
// one; of the empty foundations only the first, which is as good as any.
std::vector<MoveData> PlayerMoves(const DeskData& desk, const SolveRules& rules, int recycles) {
    std::vector<MoveData> moves;
    const auto add = [&](const MoveData& move) {
        const auto* target = desk.ListAt(move.to.LocationCode);
        const bool otherEmptyFoundation = Location::IsFoundation(move.to.LocationCode) && target->empty() &&
                                          (move.to.LocationCode != FirstEmptyFoundation(desk) ||
                                           Location::IsFoundation(move.from.LocationCode));
        if (!otherEmptyFoundation && std::find(moves.begin(), moves.end(), move) == moves.end()) moves.push_back(move);
    };
    const auto from = [&](const CardData& card) {
        for (const MoveData& move : GamePlayTool::findMoveClick(card, desk)) add(move);
        for (int code = Location::FirstPile; code <= Location::LastFoundation; ++code) {
            const auto& list = *desk.ListAt(code);
            const auto drop = GamePlayTool::findMoveDrop(card, {list.empty() ? -1 : list.back()->ID, code}, desk);
            if (drop) add(*drop);
        }
    };
    ForEachCardInReach(desk, from);
    if (StockRules::Press(desk.Stock.size(), desk.Waste.size(), rules.drawOne, rules.vegas, recycles) !=
        StockPress::Blocked)
        moves.push_back(MoveData::StockTurn());
    return moves;
}

// Walks from desk by random moves, checking at each position that the
// reference lists exactly the player's moves and that each leads where the
// rules model's ApplyMove and RollStock lead.
void WalkAgainstTheModel(DeskData desk, const SolveRules& rules, int steps, std::mt19937& dice) {
    int recycles = rules.recyclesDone;
    for (int step = 0; step < steps; ++step) {
        ReferenceDesk position;
        ASSERT_TRUE(ReferenceDesk::FromDesk(desk, recycles, position)) << ReferenceCheck::Literal(desk);
        std::vector<MoveData> listed = position.Moves(rules);
        std::vector<MoveData> expected = PlayerMoves(desk, rules, recycles);
        Sort(listed);
        Sort(expected);
        ASSERT_EQ(listed, expected) << ReferenceCheck::Literal(desk);
        if (listed.empty()) return;
        std::vector<DeskData> after;
        for (const MoveData& move : listed) {
            DeskData next = desk;
            ReferenceDesk reached = position;
            reached.Apply(move, rules.drawOne);
            const bool recycle = move.IsStockTurn() && next.Stock.empty();
            if (move.IsStockTurn()) GamePlayTool::RollStock(next, rules.drawOne);
            else GamePlayTool::ApplyMove(next, move.from, move.to);
            ReferenceDesk model;
            ASSERT_TRUE(ReferenceDesk::FromDesk(next, recycles + recycle, model));
            ASSERT_EQ(reached.Key(true), model.Key(true)) << ReferenceCheck::Literal(desk);
            after.push_back(std::move(next));
        }
        const size_t pick = dice() % listed.size();
        recycles += listed[pick].IsStockTurn() && desk.Stock.empty();
        desk = std::move(after[pick]);
    }
}

DeskData CheckDesk(std::uint64_t k) {
    static const std::vector<GamePlayLvData> drawOne = Catalogue(true), drawThree = Catalogue(false);
    return ReferencePositions::Nth(k, drawOne, drawThree);
}

constexpr ReferenceLimits SmallSearch{12'000, true};
constexpr SolveLimits SolverLimits{60.0, 64u << 20, 2'000'000};
}  // namespace

TEST(ReferenceSearch, ListsAndPlaysExactlyThePlayersMoves) {
    std::mt19937 dice(7);
    const std::vector<GamePlayLvData> catalogues[2] = {Catalogue(true), Catalogue(false)};
    for (int k = 0; k < 16; ++k) {
        const SolveRules& rules = Modes[k % 4];
        const GamePlayLvData& deal = catalogues[rules.drawOne ? 0 : 1][static_cast<size_t>(k)];
        WalkAgainstTheModel(GamePlayTool::MakeDeskData(deal.DeskCode), rules, 120, dice);
        WalkAgainstTheModel(ReferencePositions::Endgame(static_cast<std::uint64_t>(k)), rules, 40, dice);
        WalkAgainstTheModel(ReferencePositions::TwoRunsToMove(static_cast<std::uint64_t>(k)), rules, 20, dice);
        WalkAgainstTheModel(ReferencePositions::FromLine(deal, rules.drawOne, k), rules, 40, dice);
    }
}

TEST(ReferenceSearch, PlayingAcesAndTwosHomeAtOnceChangesNoAnswer) {
    int answered = 0;
    for (std::uint64_t k = 1; k <= 60; ++k) {
        const DeskData desk = CheckDesk(k);
        const SolveRules& rules = Modes[k % 4];
        const ReferenceAnswer plain = ReferenceSolver::Solve(desk, rules, {30'000, false});
        if (plain.result == SolveResult::Unknown) continue;
        ++answered;
        EXPECT_EQ(ReferenceSolver::Solve(desk, rules, {60'000, true}).result, plain.result)
            << ReferenceCheck::ModeName(rules) << " " << ReferenceCheck::Literal(desk);
    }
    EXPECT_GT(answered, 30);
}

// One mode a test, so that ctest runs them side by side.
class ExactSolverAgainstTheReference : public testing::TestWithParam<SolveRules> {};

TEST_P(ExactSolverAgainstTheReference, AgreesOnManySmallDesks) {
    const SolveRules& rules = GetParam();
    int won = 0, lost = 0;
    for (std::uint64_t k = 1; k <= 150; ++k) {
        const DeskData desk = CheckDesk(k);
        const CheckVerdict verdict = ReferenceCheck::Compare(desk, rules, SmallSearch, SolverLimits);
        EXPECT_EQ(verdict.fault, "") << "desk " << k << ": " << ReferenceCheck::Literal(desk);
        if (verdict.reference == SolveResult::Unknown) continue;
        EXPECT_NE(verdict.solver, SolveResult::Unknown) << "desk " << k;
        won += verdict.reference == SolveResult::Won;
        lost += verdict.reference == SolveResult::Lost;
    }
    // Both answers must be common, or the check proves little.
    EXPECT_GT(won, 60);
    EXPECT_GT(lost, 15);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExactSolverAgainstTheReference, testing::ValuesIn(Modes),
                         [](const testing::TestParamInfo<SolveRules>& info) {
                             std::string name = ReferenceCheck::ModeName(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

// Desks where random play seldom goes, each aimed at one of the solver's
// rules; the reference's answer is part of the case, so each desk shows what
// it is meant to.
TEST(ExactSolverAgainstTheReference, AgreesOnDesksAimedAtItsRules) {
    const SolveResult Won = SolveResult::Won;
    struct Case {
        const char* name;
        DeskData desk;
        SolveResult expected[4];  // in the order of Modes
    } cases[] = {
        // The red 5 of suit 2 tops a pile over a black 6 and goes home at
        // once; the black 4 of suit 1 on the waste must come onto it to free
        // the 3 below, so it must come back down (a draw-one recycle frees it
        // too).
        {"a card gone home must come back down to hold one",
         DeskFrom({"49 46 41 38 33 30 25 22 17", "50 45 42 37 34 29 26 21 18"}, "9 13",
                  {SuitRun(0, 13), SuitRun(1, 2), SuitRun(2, 4), SuitRun(3, 13)}),
         {Won, Won, Won, Won}},
        // The queen of suit 1 fits home from the talon, but the jack below it
        // may have to come down to hold a red 10, and with the queen on top
        // it could only follow the queen down, which has no red king to go
        // onto: the queen must stay a choice. Found by the check against a
        // solver that sent every fitting draw-one talon card home.
        {"a talon card that fits home while the card below it is needed",
         DeskFrom({"23", "#26 46", "#50 #31 #43 39", "35", "#18 30", "#42 49", "#51 #22 27"}, "47 34 45 10 38 14",
                  {SuitRun(0, 13), SuitRun(1, 11), SuitRun(2, 2), SuitRun(3, 5)}),
         {Won, Won, Won, Won}},
    };
    for (const Case& c : cases)
        for (size_t m = 0; m < 4; ++m) {
            const CheckVerdict verdict = ReferenceCheck::Compare(c.desk, Modes[m], {2'000'000, true}, SolverLimits);
            EXPECT_EQ(verdict.reference, c.expected[m]) << c.name << ", " << ReferenceCheck::ModeName(Modes[m]);
            EXPECT_EQ(verdict.solver, c.expected[m]) << c.name << ", " << ReferenceCheck::ModeName(Modes[m]);
            EXPECT_EQ(verdict.fault, "") << c.name << ", " << ReferenceCheck::ModeName(Modes[m]);
        }
}
