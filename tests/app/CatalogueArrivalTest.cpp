/*
 * Plays a live game whose bundle hook holds back the draw three catalogue. It checks that the boot
 * deals without it, that choosing draw three then blocks input and leaves the desk as it was, and
 * that the deal follows once the hook gives way.
 */
#include "ScriptFixture.h"

// The first deal needs only its own draw mode's catalogue; the other arrives
// after it, and a deal in the other mode chosen before then waits for it.

TEST_F(ScriptTest, TheOtherModesDealWaitsForItsCatalogueAndDealsOnceItArrives) {
    std::vector<std::string> asked;
    // The hook reads this by reference, so setting it later makes the catalogue arrive in
    // mid-game. It is declared before the game in order to outlive it.
    bool draw3Here = false;
    GameScenes::Hooks hooks;
    hooks.bundleAtHand = [&](const std::string& bundle) {
        // Noted before the answer, so refused requests are listed too.
        asked.push_back(bundle);
        return bundle != "gamedata/draw3" || draw3Here;
    };
    LiveGame game(FixedOptions(), {1080, 1920}, hooks);
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    const Json first = game.Dump();
    EXPECT_EQ(first["currentDesk"], 0) << "boot did not wait for the draw three catalogue";
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "gamedata/draw1");
    EXPECT_NE(std::find(asked.begin(), asked.end(), "gamedata/draw3"), asked.end()) << "asked for once the deal plays";

    ASSERT_TRUE(game.Do("press mode") && game.Do("wait 0.5") && game.Do("press draw3") && game.Do("press random") &&
                game.Do("wait 1"))
        << game.Errors();
    const Json waiting = game.Dump();
    EXPECT_TRUE(waiting["inputBlocked"].get<bool>());
    EXPECT_EQ(waiting["desk"], first["desk"]) << "nothing dealt before the catalogue is there";

    draw3Here = true;
    ASSERT_TRUE(game.Do("idle") && game.Do("wait 1.5")) << game.Errors();
    const Json dealt = game.Dump();
    EXPECT_EQ(dealt["currentDesk"], 1);
    EXPECT_NE(dealt["desk"], first["desk"]);
    EXPECT_EQ(DeskOf(dealt).CardCount(), 52);
    EXPECT_FALSE(dealt["inputBlocked"].get<bool>());
    EXPECT_FALSE(dealt["difficulty"].get<std::string>().empty()) << "a draw three catalogue entry";
}
