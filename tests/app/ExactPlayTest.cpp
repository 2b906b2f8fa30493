// The exact solver in the game, played headless through the script path: the
// point of no return of a Vegas game lost by turning the stock past what it
// needed, and a winning demonstration from the middle of a game. The
// script's `idle` waits for the solver's worker, so each dump sees its answer.

#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/core/TextFile.h"
#include "exact/ExactSolver.h"
#include "model/CompactCatalogue.h"
#include "model/CurrentGameState.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"

namespace {
bool FullFoundations(const DeskData& desk) { return GamePlayTool::CheckisDone(desk); }

SolveResult Solve(const DeskData& desk, bool vegas) {
    SolveRules rules;
    rules.vegas = vegas;
    return SolveDesk(desk, rules).result;
}

class ExactPlayTest : public ScriptTest {};
}  // namespace

// A Vegas draw-one game near its end, saved as the app saves it: spades,
// hearts and diamonds home, the clubs 3 to 9 alone on seven piles, the other
// clubs in the stock from the ace. Turning the ace and playing it wins; a
// second turn first buries the ace under the two for good (no recycle in
// Vegas draw one, no red three or empty pile for the two).
TEST_F(ExactPlayTest, ALostVegasGameOffersThePositionBeforeItsLosingStockTurn) {
    CurrentGameState saved;
    saved.deskData = DeskFrom({"9", "13", "17", "21", "25", "29", "33"}, "",
                              {SuitRun(0, 13), "", SuitRun(2, 13), SuitRun(3, 13)}, "1 5 37 41 45 49");
    saved.ModeStates = gamesModeState::Vegas;
    saved.isPlaying = true;
    ASSERT_TRUE(WriteTextFileAtomically(data.Path() + "/currentGameState.data", ToJsonLine(saved)));

    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 0.5") && game.Do("idle")) << game.Errors();
    EXPECT_EQ(game.Dump()["winnable"], "yes");
    ASSERT_TRUE(game.Do("tap stock") && game.Do("wait 0.3"));
    const DeskData beforeTheSlip = DeskOf(game.Dump());
    ASSERT_TRUE(game.Do("tap stock") && game.Do("wait 0.3") && game.Do("idle"));
    EXPECT_EQ(game.Dump()["winnable"], "no");
    EXPECT_EQ(Solve(DeskOf(game.Dump()), true), SolveResult::Lost);

    ASSERT_TRUE(game.Do("press newgame") && game.Do("wait 1") && game.Do("idle")) << game.Errors();
    EXPECT_EQ(game.Dump()["noReturnStep"], 2);
    ASSERT_TRUE(game.Do("press slipped") && game.Do("wait 0.5")) << game.Errors();
    const Json shown = game.Dump();
    EXPECT_EQ(shown["announcement"], "Move 2, turning the stock, lost the deal");
    EXPECT_EQ(ToJson(DeskOf(shown)), ToJson(beforeTheSlip));
    EXPECT_EQ(shown["mode"], static_cast<int>(gamesModeState::Vegas));
    EXPECT_TRUE(shown["isPlaying"]);
    ASSERT_TRUE(game.Do("idle"));
    EXPECT_EQ(game.Dump()["winnable"], "yes");
}

TEST_F(ExactPlayTest, NoPointIsOfferedForAGameThatWasNeverLost) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1") && game.Do("tap stock") && game.Do("wait 0.3")) << game.Errors();
    ASSERT_TRUE(game.Do("press newgame") && game.Do("wait 1") && game.Do("idle")) << game.Errors();
    EXPECT_TRUE(game.Dump()["noReturnStep"].is_null());
    EXPECT_FALSE(game.Do("press slipped"));
}

TEST_F(ExactPlayTest, ShowMeFromHereWinsFromTheMiddleOfAGame) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    // A few actions of the deal's own stored line: a position the catalogue has no line for.
    const Json dealt = game.Dump();
    CompactCatalogue drawOne;
    ASSERT_TRUE(CompactCatalogue::ReadFile(std::string(SOLITAIRE_TEST_RESOURCES) + "/gamedata/draw1.catalogue", drawOne));
    const auto entry = drawOne.Entry(dealt["currentDeskIndex"].get<size_t>());
    ASSERT_TRUE(entry);
    int played = 0;
    for (const MoveData& move : entry->WinMove) {
        if (played == 4) break;
        std::string action = "tap stock";
        if (!move.IsStockTurn()) {
            const bool foundation = Location::IsFoundation(move.to.LocationCode);
            action = "drag card " + std::to_string(move.from.ID) + (foundation ? " to foundation " : " to pile ") +
                     std::to_string(foundation ? move.to.LocationCode - Location::FirstFoundation : move.to.LocationCode);
        }
        ASSERT_TRUE(game.Do(action) && game.Do("wait 0.5")) << action << ": " << game.Errors();
        ++played;
    }
    const DeskData middle = DeskOf(game.Dump());
    ASSERT_FALSE(FullFoundations(middle));

    ASSERT_TRUE(game.Do("press howtowin") && game.Do("idle") && game.Do("press x4")) << game.Errors();
    EXPECT_EQ(game.Dump()["demoSource"], "solver");
    for (int second = 0; second < 90 && !FullFoundations(DeskOf(game.Dump())); ++second) ASSERT_TRUE(game.Do("wait 1"));
    EXPECT_TRUE(FullFoundations(DeskOf(game.Dump())));
}

TEST_F(ExactPlayTest, FromTheDealsStartTheDemonstrationKeepsTheCataloguesLine) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1") && game.Do("press howtowin") && game.Do("idle"))
        << game.Errors();
    EXPECT_EQ(game.Dump()["demoSource"], "catalogue");
    EXPECT_TRUE(game.Dump()["autoPlay"]);
}
