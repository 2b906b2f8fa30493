/*
 * Starts a LiveGame for each test, lets the deal settle, then alternates script commands with
 * dumps. For taps, stock turns and drags, GamePlayTool works out the expected desk separately, and
 * the whole desk is compared as JSON, so a card wrongly moved elsewhere fails too. The waits give
 * a move time to play out before the dump that checks it. The remaining tests cover undo, the
 * demonstration, and a win as it is shown and saved.
 */
#include "ScriptFixture.h"

#include "engine/core/TextFile.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"
#include "session/PlayerStat.h"
#include "table/GameManager.h"

// Real games played through the screen: each step is chosen from what the
// last dump showed and checked against the rules afterwards.

namespace {
// The desk the rules expect after the move.
DeskData After(const DeskData& desk, const MoveData& move) {
    // ApplyMove changes the desk it is given, so it gets a copy and the caller can go on using the
    // desk from the dump.
    DeskData expected(desk);
    GamePlayTool::ApplyMove(expected, move.from, move.to);
    return expected;
}
}  // namespace

TEST_F(ScriptTest, TapsAndStockTurnsPlayAsTheRulesSay) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    int taps = 0, turns = 0;
    for (int step = 0; step < 30; ++step) {
        Json before = game.Dump();
        DeskData desk = DeskOf(before);
        auto moves = GamePlayTool::findAllMove(desk);
        DeskData expected(desk);
        // The stock is turned only when the rules find no move at all, so both kinds of step come
        // from the same deal.
        if (moves.empty()) {
            GamePlayTool::RollStock(expected, true);
            ASSERT_TRUE(game.Do("tap stock")) << game.Errors();
            ++turns;
        } else {
            // A tap plays the first move of findMoveClick for that card.
            const CardData& card = moves[0].from;
            // A tap names a card but no target, so the expected move is the game's own choice for
            // that card. The target in moves[0] may be a different one.
            auto click = GamePlayTool::findMoveClick(card, desk);
            ASSERT_FALSE(click.empty());
            expected = After(desk, click[0]);
            ASSERT_TRUE(game.Do("tap card " + std::to_string(card.ID))) << game.Errors();
            ++taps;
        }
        ASSERT_TRUE(game.Do("wait 0.6"));
        Json after = game.Dump();
        ASSERT_EQ(after["desk"], ToJson(expected)) << "step " << step;
        // A stock turn counts as a step just as a card move does.
        EXPECT_EQ(after["step"], before["step"].get<int>() + 1) << "step " << step;
        EXPECT_TRUE(after["isPlaying"].get<bool>());
    }
    // Without these two checks the test could pass having tried only one of the two branches.
    EXPECT_GT(taps, 0);
    EXPECT_GT(turns, 0);
}

TEST_F(ScriptTest, DragsOntoPilesAreCheckedAgainstTheRules) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    int drags = 0;
    // Not every position offers a move onto a pile, so up to 60 steps are allowed to find three of
    // them.
    for (int step = 0; step < 60 && drags < 3; ++step) {
        DeskData desk = DeskOf(game.Dump());
        auto moves = GamePlayTool::findAllMove(desk);
        auto pileMove = std::find_if(moves.begin(), moves.end(),
                                     [](const MoveData& m) { return Location::IsPile(m.to.LocationCode); });
        if (pileMove == moves.end()) {
            // Steps in between only bring up new positions; their desks are not compared here.
            ASSERT_TRUE(game.Do(moves.empty() ? "tap stock" : "tap card " + std::to_string(moves[0].from.ID)));
            ASSERT_TRUE(game.Do("wait 0.6"));
            continue;
        }
        // A pile's location code is its number in the script, unlike a foundation's, which DragFor
        // first counts from FirstFoundation.
        ASSERT_TRUE(game.Do("drag card " + std::to_string(pileMove->from.ID) + " to pile " +
                            std::to_string(pileMove->to.LocationCode)))
            << game.Errors();
        ASSERT_TRUE(game.Do("wait 0.6"));
        EXPECT_EQ(game.Dump()["desk"], ToJson(After(desk, *pileMove))) << "step " << step;
        ++drags;
    }
    EXPECT_EQ(drags, 3);
}

TEST_F(ScriptTest, UndoRestoresTheDeskBeforeTheMove) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    Json start = game.Dump();
    ASSERT_TRUE(game.Do("tap stock") && game.Do("wait 0.6"));
    // Had the tap changed nothing, the comparison after the undo would hold without proving
    // anything.
    ASSERT_NE(game.Dump()["desk"], start["desk"]);
    ASSERT_TRUE(game.Do("press undo") && game.Do("wait 1")) << game.Errors();
    EXPECT_EQ(game.Dump()["desk"], start["desk"]);
}

TEST_F(ScriptTest, TheDemonstrationAtFourTimesSpeedWinsTheDealAndStoppingDealsItAgain) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    Json start = game.Dump();
    ASSERT_TRUE(game.Do("press howtowin") && game.Do("wait 0.5") && game.Do("press x4")) << game.Errors();
    EXPECT_TRUE(game.Dump()["autoPlay"].get<bool>());
    bool done = false;
    // The limit is 240 seconds of game time, looked at once a second, so a demonstration that gets
    // stuck fails the test instead of running on forever.
    for (int second = 0; second < 240 && !done; ++second) {
        ASSERT_TRUE(game.Do("wait 1"));
        DeskData desk = DeskOf(game.Dump());
        done = GamePlayTool::CheckisDone(desk);
    }
    ASSERT_TRUE(done) << "the demonstration did not finish the deal";
    ASSERT_TRUE(game.Do("press stop") && game.Do("wait 1.5")) << game.Errors();
    Json again = game.Dump();
    EXPECT_FALSE(again["autoPlay"].get<bool>());
    // Stopping must bring back the same deal, untouched and with no steps counted, even though the
    // demonstration had already finished it.
    EXPECT_EQ(again["currentDeskIndex"], start["currentDeskIndex"]);
    EXPECT_EQ(again["desk"], start["desk"]);
    EXPECT_EQ(again["step"], 0);
}

TEST_F(ScriptTest, TheLastCardToAFoundationWinsTheGameAndShowsTheResult) {
    LiveGame game(FixedOptions());
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    // All but the king of suit 3 already home; the king waits on pile 0.
    std::string foundations[4];
    // A card's ID is rank * 4 + suit with ranks from 0, so suit 3 stops at rank 11 (ID 47) and
    // leaves its king, 12 * 4 + 3 = 51, for the pile.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < (suit == 3 ? 12 : 13); ++rank) foundations[suit] += std::to_string(rank * 4 + suit) + " ";
    DeskData nearlyWon = DeskFrom({"51"}, "", {foundations[0], foundations[1], foundations[2], foundations[3]});
    GameManager::Instance().LoadLvFormDeskData(nearlyWon);
    ASSERT_TRUE(game.Do("frames 2"));

    ASSERT_TRUE(game.Do("tap card 51")) << game.Errors();
    // Long enough for the win to play out, the Result screen to open and input to be free again,
    // all of which is checked below.
    ASSERT_TRUE(game.Do("wait 12"));
    Json won = game.Dump();
    EXPECT_TRUE(GamePlayTool::CheckisDone(DeskOf(won)));
    EXPECT_EQ(won["screens"], Json::array({"Result"}));
    EXPECT_FALSE(won["inputBlocked"].get<bool>());
    // The record is read after quitting, so the check is on what the run leaves on disk.
    ASSERT_TRUE(game.Do("quit"));
    PlayerStat saved;
    ASSERT_TRUE(FromJsonLine(ReadTextFile(data.Path() + "/player.data").value_or(""), saved));
    EXPECT_EQ(saved.Draw1.GamesWon, 1);
    // The deal from the start and the desk loaded over it count as one game played.
    EXPECT_EQ(saved.Draw1.GamesPlayed, 1);
}
