#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "exact/ExactSolver.h"
#include "model/CatalogueFile.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"
#include "model/LineReplay.h"

// The exact solver against the rules model: a line it returns replays to all
// 52 cards home with moves a player has; a desk it calls lost has no winning
// line; budgets and cancelling give unknown.

namespace {
struct Mode {
    const char* name;
    bool drawOne;
    bool vegas;
};
constexpr Mode Modes[] = {{"draw one", true, false}, {"draw three", false, false},
                          {"Vegas draw one", true, true}, {"Vegas draw three", false, true}};

// Why the line does not play desk to all 52 cards home with moves a player
// can make by tap or drag in the mode, or "" when it does.
std::string LineFault(const DeskData& desk, const std::vector<MoveData>& line, const Mode& mode) {
    return LineReplay::Replay(desk, line, {mode.drawOne, mode.vegas}, LineReplay::Strictness::Legal).fault;
}

SolveAnswer Solve(const DeskData& desk, const Mode& mode, SolveLimits limits = {}) {
    return SolveDesk(desk, {mode.drawOne, mode.vegas}, limits);
}

std::vector<GamePlayLvData> CatalogueDeals(const char* file, size_t count) {
    GamePlayLvDatas catalogue;
    std::string error;
    EXPECT_TRUE(CatalogueFile::ReadFile(std::string(EXACT_TEST_DATA_DIR) + "/" + file, catalogue, &error)) << error;
    catalogue.data.resize(std::min(count, catalogue.data.size()));
    return catalogue.data;
}

// Everything home but the 3 and up of suit 0 and the queen and king of suit
// 1; every pile is covered by a card that has nowhere to go.
DeskData NoMoveDesk() {
    return DeskFrom({"#8 49", "#45 48", "#12 16", "#20 24", "#28 32", "#36 40", "44"}, "",
                    {SuitRun(2, 13), SuitRun(3, 13), SuitRun(1, 11), SuitRun(0, 2)});
}

// The 3 of suit 0 lies in the waste under the jack of suit 0, which has
// nowhere to go: only a draw-one recycle brings the 3 up, and then all follows.
DeskData RecycleDesk() {
    return DeskFrom({"49", "48", "#45 12", "#20 16", "#28 24", "#36 32", "44"}, "8 40",
                    {SuitRun(2, 13), SuitRun(3, 13), SuitRun(1, 11), SuitRun(0, 2)});
}

// Every pile is covered by a card with nowhere to go and no pile is empty;
// the 3 of suit 0 lies third in the waste under the 7: one recycle brings it
// up in either draw.
DeskData RecycleEitherDrawDesk() {
    return DeskFrom({"#49 12", "#45 16", "28", "32", "36", "40", "44"}, "20 48 8 24",
                    {SuitRun(2, 13), SuitRun(3, 13), SuitRun(1, 11), SuitRun(0, 2)});
}

// The jack of suit 0 tops the waste over the 3 of suit 0 and can go onto the
// red queen on pile 1: with no recycle the waste is played from the top down.
DeskData WasteInOrderDesk() {
    return DeskFrom({"49", "48 46", "#45 12", "#20 16", "#28 24", "#36 32", "50 44"}, "8 40",
                    {SuitRun(2, 11), SuitRun(3, 13), SuitRun(1, 11), SuitRun(0, 2)});
}

// The black 7 of suit 0 fits its foundation but lies under the red 6 of suit
// 2, whose foundation waits for the red 5 face down beneath them; the cards
// face down lie about in the order they go home, and no red 8 or black 8 is
// open. The 6 can go only onto the other black 7: open, it takes the 6 and
// the desk is won; covered by the 6's own twin, which waits for the red 5 of
// its suit face down beneath it, nothing can move.
DeskData TwinDesk(bool otherSevenOpen) {
    const std::string blacks = "#40 #36 #32 #28 #21 #18 24 22", reds = "#50 #46 #42 #38 #34 #30 26";
    const std::string kings = "#44 #49 48";
    if (otherSevenOpen)
        return DeskFrom({blacks, "#45 #41 #37 #33 #29 25", reds, kings}, "",
                        {SuitRun(0, 6), SuitRun(1, 5), SuitRun(2, 4), SuitRun(3, 13)});
    return DeskFrom({blacks, "#45 #41 #37 #33 #29 #19 25 23", reds, kings, "#51 #47 #43 #39 #35 #31 27"}, "",
                    {SuitRun(0, 6), SuitRun(1, 5), SuitRun(2, 4), SuitRun(3, 4)});
}
}  // namespace

// Node budgets keep these quick; how many deals the default budget answers is
// the benchmark's business.
constexpr SolveLimits QuickLimits{10.0, 64u << 20, 200'000};

namespace {
// Solves the position every few steps along a winning line, from where it
// stands (with the recycles made so far), and expects none of them lost.
void ExpectNeverLostAlong(DeskData desk, const std::vector<MoveData>& line, const Mode& mode, size_t every,
                          const std::string& name) {
    int recycles = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        if (k % every == 0) {
            EXPECT_NE(SolveDesk(desk, {mode.drawOne, mode.vegas, recycles}, QuickLimits).result, SolveResult::Lost)
                << name << " step " << k;
        }
        if (line[k].IsStockTurn()) {
            recycles += desk.Stock.empty();
            GamePlayTool::RollStock(desk, mode.drawOne);
        } else {
            GamePlayTool::ApplyMove(desk, line[k].from, line[k].to);
        }
    }
}
}  // namespace

TEST(ExactSolver, CatalogueDealsAreNeverLostAndTheirLinesReplay) {
    struct Case {
        const char* file;
        Mode mode;
    } cases[] = {{"draw1.catalogue", Modes[0]}, {"draw3.catalogue", Modes[1]}};
    for (const Case& c : cases) {
        int won = 0;
        const auto deals = CatalogueDeals(c.file, 16);
        for (const GamePlayLvData& deal : deals) {
            const DeskData desk = GamePlayTool::MakeDeskData(deal.DeskCode);
            const SolveAnswer answer = Solve(desk, c.mode, QuickLimits);
            ASSERT_NE(answer.result, SolveResult::Lost) << c.mode.name << " " << deal.ID;
            EXPECT_GT(answer.nodes, 0u);
            EXPECT_GT(answer.peakBytes, 0u);
            if (answer.result != SolveResult::Won) continue;
            ++won;
            EXPECT_EQ(LineFault(desk, answer.line, c.mode), "") << c.mode.name << " " << deal.ID;
        }
        EXPECT_GE(won * 2, static_cast<int>(deals.size())) << c.mode.name;
    }
}

TEST(ExactSolver, WonLinesReplayInEveryMode) {
    for (const Mode& mode : Modes) {
        int won = 0;
        for (const GamePlayLvData& deal : CatalogueDeals(mode.drawOne ? "draw1.catalogue" : "draw3.catalogue", 24)) {
            const DeskData desk = GamePlayTool::MakeDeskData(deal.DeskCode);
            const SolveAnswer answer = Solve(desk, mode, {10.0, 64u << 20, 50'000});
            if (answer.result != SolveResult::Won) continue;
            ++won;
            EXPECT_EQ(LineFault(desk, answer.line, mode), "") << mode.name << " " << deal.ID;
        }
        EXPECT_GT(won, 0) << mode.name;
    }
}

TEST(ExactSolver, MidGameDesksAreSolvedFromWhereTheyStand) {
    // The catalogue's own line played part way, then the solver takes over.
    for (const GamePlayLvData& deal : CatalogueDeals("draw1.catalogue", 6)) {
        DeskData desk = GamePlayTool::MakeDeskData(deal.DeskCode);
        for (size_t k = 0; k < deal.WinMove.size() / 2; ++k) {
            const MoveData& move = deal.WinMove[k];
            if (move.IsStockTurn()) GamePlayTool::RollStock(desk, true);
            else GamePlayTool::ApplyMove(desk, move.from, move.to);
        }
        const SolveAnswer answer = Solve(desk, Modes[0]);
        ASSERT_EQ(answer.result, SolveResult::Won) << deal.ID;
        EXPECT_EQ(LineFault(desk, answer.line, Modes[0]), "") << deal.ID;
    }
}

// Two draw-one deals won only by a line that takes a pile's top home and
// later brings it back down to hold a card, while the next card of its suit
// waits in the talon: that one may not follow it home, or the first could not
// come back down. Every position on the line is won too.
TEST(ExactSolver, CardsPlayedHomeCanStillComeBackDown) {
    const std::vector<int> deals[] = {
        {51, 18, 12, 37, 34, 15, 35, 36, 30, 23, 17, 49, 31, 26, 6, 8, 10, 2, 0, 48, 40, 19, 50, 28, 20, 14,
         25, 21, 46, 5, 11, 7, 16, 13, 41, 29, 47, 45, 44, 38, 22, 3, 27, 24, 1, 43, 42, 9, 39, 33, 32, 4},
        {1, 28, 14, 6, 46, 50, 40, 41, 36, 44, 3, 26, 29, 39, 25, 48, 21, 31, 45, 43, 32, 19, 37, 51, 35, 20,
         7, 17, 5, 22, 11, 2, 38, 34, 42, 8, 23, 30, 4, 13, 27, 18, 10, 12, 16, 15, 0, 49, 24, 9, 33, 47},
    };
    for (const std::vector<int>& code : deals) {
        const DeskData desk = GamePlayTool::MakeDeskData(code);
        const SolveAnswer answer = Solve(desk, Modes[0], {30.0, 64u << 20, 20'000'000});
        ASSERT_EQ(answer.result, SolveResult::Won) << code[0];
        ExpectNeverLostAlong(desk, answer.line, Modes[0], 8, std::to_string(code[0]));
    }
}

// Draw-three deals won only after long searches, so that their lines pass
// through waste marks of every kind: every position on such a line is won,
// whatever draw one or earlier waste marks say of its twins.
TEST(ExactSolver, DrawThreePositionsOnAWinningLineAreNeverLost) {
    const std::vector<int> deals[] = {
        {24, 33, 44, 28, 36, 29, 11, 12, 30, 3, 7, 15, 51, 37, 32, 14, 2, 47, 45, 16, 46, 35, 50, 26, 20, 49,
         40, 38, 41, 48, 22, 25, 8, 34, 13, 9, 19, 43, 31, 39, 6, 21, 1, 18, 5, 42, 4, 17, 10, 0, 27, 23},
        {11, 7, 26, 46, 32, 0, 9, 6, 49, 25, 41, 42, 10, 1, 48, 4, 37, 22, 39, 27, 35, 45, 15, 40, 19, 29,
         31, 44, 17, 5, 2, 47, 8, 21, 51, 24, 14, 13, 36, 33, 34, 23, 20, 43, 12, 38, 16, 50, 3, 30, 28, 18},
    };
    for (const Mode& mode : {Modes[1], Modes[3]}) {
        for (const std::vector<int>& code : deals) {
            const DeskData desk = GamePlayTool::MakeDeskData(code);
            const SolveAnswer answer = Solve(desk, mode, {30.0, 64u << 20, 4'000'000});
            ASSERT_EQ(answer.result, SolveResult::Won) << mode.name << " " << code[0];
            ExpectNeverLostAlong(desk, answer.line, mode, 5, std::string(mode.name) + " " + std::to_string(code[0]));
        }
    }
}

// Draw one with draw three's recycles left can make every draw-three line,
// so a loss it proves holds in draw three; a deal draw one proves lost in
// under a thousand positions, where draw three alone needs more than ten
// thousand, comes out lost on a budget only the first fits. A win in draw one
// proves nothing in draw three (a deal won there in a few hundred positions
// needs a quarter million in draw three), nor a loss in Vegas draw one (no
// recycle) in Vegas draw three (two).
TEST(ExactSolver, DrawOneLossesCarryToDrawThree) {
    const DeskData lostInDrawOne = GamePlayTool::MakeDeskData(
        {33, 14, 44, 18, 48, 37, 25, 46, 9, 35, 32, 47, 12, 27, 3, 28, 24, 5, 50, 42, 36, 39, 22, 15, 20, 2,
         29, 26, 41, 45, 16, 40, 23, 10, 8, 31, 51, 1, 17, 19, 0, 30, 7, 6, 21, 49, 4, 38, 13, 43, 11, 34});
    const DeskData slowInDrawThree = GamePlayTool::MakeDeskData(
        {25, 7, 27, 23, 35, 9, 1, 21, 18, 15, 33, 42, 5, 8, 43, 50, 32, 3, 24, 38, 34, 29, 28, 49, 37, 48,
         36, 16, 31, 47, 26, 41, 39, 17, 44, 12, 10, 2, 11, 46, 45, 14, 22, 13, 51, 20, 19, 6, 30, 40, 4, 0});
    struct Case {
        const char* name;
        DeskData desk;
        Mode mode;
        std::uint64_t nodes;
        SolveResult expected;
    } cases[] = {
        {"lost in draw one", lostInDrawOne, Modes[0], 4'000, SolveResult::Lost},
        {"lost in draw three", lostInDrawOne, Modes[1], 4'000, SolveResult::Lost},
        {"a recycle lost in Vegas draw one", RecycleEitherDrawDesk(), Modes[2], 4'000, SolveResult::Lost},
        {"a recycle won in Vegas draw three", RecycleEitherDrawDesk(), Modes[3], 4'000, SolveResult::Won},
        {"a draw-one recycle lost in draw three", RecycleDesk(), Modes[1], 4'000, SolveResult::Lost},
        {"won in draw one within the budget", slowInDrawThree, Modes[0], 2'000, SolveResult::Won},
        {"not yet in draw three", slowInDrawThree, Modes[1], 2'000, SolveResult::Unknown},
    };
    for (const Case& c : cases) {
        const SolveAnswer answer = Solve(c.desk, c.mode, {10.0, 64u << 20, c.nodes});
        EXPECT_EQ(answer.result, c.expected) << c.name;
        EXPECT_EQ(answer.line.empty(), c.expected != SolveResult::Won) << c.name;
    }
}

TEST(ExactSolver, HandBuiltDesksComeOutAsTheirModeAllows) {
    const SolveResult Won = SolveResult::Won, Lost = SolveResult::Lost;
    struct Case {
        const char* name;
        DeskData desk;
        int recyclesDone;
        SolveResult expected[4];  // in the order of Modes
    } cases[] = {
        {"no move at all", NoMoveDesk(), 0, {Lost, Lost, Lost, Lost}},
        {"a draw-one recycle", RecycleDesk(), 0, {Won, Lost, Lost, Lost}},
        {"a recycle in either draw", RecycleEitherDrawDesk(), 0, {Won, Won, Lost, Won}},
        {"a recycle after Vegas used both", RecycleEitherDrawDesk(), 2, {Won, Won, Lost, Lost}},
        {"the waste played from the top down", WasteInOrderDesk(), 0, {Won, Won, Won, Won}},
        {"a card moved over to its holder's twin", TwinDesk(true), 0, {Won, Won, Won, Won}},
        {"a card whose holder's twin holds its own twin", TwinDesk(false), 0, {Lost, Lost, Lost, Lost}},
    };
    for (const Case& c : cases) {
        for (size_t m = 0; m < 4; ++m) {
            const SolveAnswer answer = SolveDesk(c.desk, {Modes[m].drawOne, Modes[m].vegas, c.recyclesDone});
            EXPECT_EQ(answer.result, c.expected[m]) << c.name << ", " << Modes[m].name;
            if (answer.result == SolveResult::Won)
                EXPECT_EQ(LineFault(c.desk, answer.line, Modes[m]), "") << c.name;
            else
                EXPECT_TRUE(answer.line.empty()) << c.name;
        }
    }
}

TEST(ExactSolver, AFinishedDeskIsWonWithAnEmptyLine) {
    const DeskData desk = DeskFrom({}, "", {SuitRun(0, 13), SuitRun(1, 13), SuitRun(2, 13), SuitRun(3, 13)});
    const SolveAnswer answer = Solve(desk, Modes[0]);
    EXPECT_EQ(answer.result, SolveResult::Won);
    EXPECT_TRUE(answer.line.empty());
}

TEST(ExactSolver, BudgetsAndCancellingGiveUnknown) {
    const DeskData desk = GamePlayTool::MakeDeskData(CatalogueDeals("draw3.catalogue", 1)[0].DeskCode);
    std::atomic<bool> cancelled{true};
    struct Case {
        const char* name;
        SolveLimits limits;
        const std::atomic<bool>* cancel;
    } cases[] = {
        {"one node", {2.0, 64u << 20, 1}, nullptr},
        {"no time", {0.0, 64u << 20, 0}, nullptr},
        {"no memory", {2.0, 64, 0}, nullptr},
        {"cancelled", {}, &cancelled},
    };
    for (const Case& c : cases) {
        const SolveAnswer answer = SolveDesk(desk, {false, false}, c.limits, c.cancel);
        EXPECT_EQ(answer.result, SolveResult::Unknown) << c.name;
        EXPECT_TRUE(answer.line.empty()) << c.name;
        EXPECT_LE(answer.nodes, 2048u) << c.name;
    }
}

// A deal that takes the solver seconds (seed 146 of the benchmark, which
// fills the game's 64 MB before it is answered).
const std::vector<int> SlowDeal = {43, 21, 23, 45, 25, 17, 37, 28, 6,  51, 7,  31, 20, 29, 26, 27, 36, 35,
                                   1,  30, 0,  19, 4,  5,  49, 46, 39, 48, 34, 41, 2,  47, 24, 13, 3,  10,
                                   22, 44, 50, 18, 42, 38, 40, 15, 33, 32, 11, 14, 12, 16, 8,  9};

// Draw three searches with its draw-one twin beside it, the two sharing the
// memory until one leaves the other all of it.
TEST(ExactSolver, MemoryStaysWithinItsBudget) {
    for (const Mode& mode : {Modes[0], Modes[1]})
        for (const std::size_t bytes : {std::size_t{256} << 10, std::size_t{1} << 20}) {
            const SolveAnswer answer = Solve(GamePlayTool::MakeDeskData(SlowDeal), mode, {10.0, bytes, 300'000});
            EXPECT_GT(answer.peakBytes, 0u) << mode.name << ", " << bytes;
            EXPECT_LE(answer.peakBytes, bytes) << mode.name << ", " << bytes;
        }
}

TEST(ExactSolver, CancellingFromAnotherThreadStopsASolveUnderWay) {
    std::atomic<bool> cancel{false};
    auto solving = std::async(std::launch::async, [&] {
        return SolveDesk(GamePlayTool::MakeDeskData(SlowDeal), {}, {600.0, 64u << 20, 0}, &cancel);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel = true;
    ASSERT_EQ(solving.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(solving.get().result, SolveResult::Unknown);
}

TEST(ExactSolver, BrokenDesksAreNamedAndAnswerUnknown) {
    DeskData twice = GamePlayTool::MakeDeskData(CatalogueDeals("draw1.catalogue", 1)[0].DeskCode);
    twice.Stock[0]->ID = twice.Stock[1]->ID;
    DeskData faceDownTop = NoMoveDesk();
    faceDownTop.Piles[6]->_list[0]->status = cardStatus::unshowedInPlie;
    for (const DeskData* desk : {&twice, &faceDownTop}) {
        EXPECT_NE(SolveDeskFault(*desk), "");
        EXPECT_EQ(SolveDesk(*desk, {}).result, SolveResult::Unknown);
    }
    EXPECT_EQ(SolveDeskFault(NoMoveDesk()), "");
}
