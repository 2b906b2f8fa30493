/*
 * Drives the whole game through short text scripts and checks what comes back. Play takes one
 * command a line and returns a Run: ok and errors tell how the script ended, and dumps holds one
 * parsed JSON state for each dump command, in script order. Two Play calls in one test share the
 * data folder, so the second acts as a later start of the same game. Tests assert ok or the number
 * of dumps before they index into them.
 */
#include "ScriptFixture.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "base/JsonRecord.h"
#include "engine/core/TextFile.h"
#include "engine/render/Texture.h"
#include "engine/sdl/ImageFile.h"
#include "model/CompactCatalogue.h"
#include "model/DealDifficulty.h"
#include "model/DeskValidity.h"
#include "session/PlayerStat.h"

TEST_F(ScriptTest, AFirstStartWritesThePlayerFileBeforeAnyGameAndDealsARandomGame) {
    Run run = Play("frames 5\nready\nwait 1.5\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    const Json& dump = run.dumps[0];
    EXPECT_EQ(dump["mode"], 0);
    EXPECT_EQ(dump["isPlaying"], false);
    EXPECT_EQ(dump["stockImage"], "back");
    EXPECT_EQ(dump["inputBlocked"], false);
    // The desk is turned back into a DeskData so that DeskFault can check the deal itself; empty
    // text from it means no fault. Seven piles of 1 to 7 cards take 28 of the 52, which leaves 24
    // for the stock.
    DeskData desk;
    FromJson(dump["desk"], desk);
    EXPECT_EQ(DeskFault(desk), "");
    EXPECT_EQ(desk.Stock.size(), 24u);
    EXPECT_TRUE(Exists("player.data"));
}

TEST_F(ScriptTest, TheClockDoesNotRunBeforeTheFirstMove) {
    Run run = Play("ready\nwait 20\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(run.dumps[0]["playTime"], 0.0);
    EXPECT_EQ(run.dumps[0]["score"], 0);
}

TEST_F(ScriptTest, QuitSavesTheGameAndASecondStartRestoresIt) {
    // The dump has to stand before quit, as it is the state the second start is compared with.
    // Comparing currentDeskIndex as well as the desk shows that the saved deal came back, not a
    // fresh one in the same mode.
    Run first = Play("ready\nwait 1.5\ndump\nquit\n");
    ASSERT_TRUE(first.ok) << first.errors;
    EXPECT_TRUE(Exists("currentGameState.data"));
    Run second = Play("ready\nwait 0.5\ndump\n");
    ASSERT_TRUE(second.ok) << second.errors;
    const Json& before = first.dumps[0];
    const Json& after = second.dumps[0];
    EXPECT_EQ(after["desk"], before["desk"]);
    EXPECT_EQ(after["score"], before["score"]);
    EXPECT_EQ(after["mode"], before["mode"]);
    EXPECT_EQ(after["currentDeskIndex"], before["currentDeskIndex"]);
}

TEST_F(ScriptTest, GoingToTheBackgroundSavesBothFiles) {
    Run run = Play("ready\nwait 1\nbackground\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_TRUE(Exists("currentGameState.data"));
    PlayerStat saved;
    ASSERT_TRUE(FromJsonLine(ReadTextFile(data.Path() + "/player.data").value_or(""), saved));
    EXPECT_EQ(saved.version, PlayerStat::CurrentVersion);
}

TEST_F(ScriptTest, ABadCommandStopsTheRunWithItsLine) {
    // Each message is only a part of the expected error text. The first script is wrong on its
    // second line, which shows that lines count from 1; the last gives 1.5, outside the range 0 to
    // 1, and expects the refused value in the message.
    struct Case { const char* script; const char* message; } cases[] = {
        {"frames 2\njump\n", "line 2: unknown command \"jump\""},
        {"frames -3\n", "whole number"},
        {"wait soon\n", "seconds"},
        {"dump now\n", "no arguments"},
        {"resize 1080\n", "resize takes"},
        {"resize 1080x2340 now\n", "resize takes"},
        {"loading\n", "loading takes"},
        {"loading 1.5\n", "0 to 1: 1.5"},
    };
    for (const auto& c : cases) {
        Run run = Play(c.script);
        EXPECT_FALSE(run.ok) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

// The first frame is the loading view: a screenshot on a script's first line
// shows it, the dump shows its bar before the table's scene exists, and
// `loading` waits on the bar while the view shows.
TEST_F(ScriptTest, TheLoadingViewIsTheFirstFrameAndScriptsWaitOnItsBar) {
    const std::string shot = data.Path() + "/first.png";
    // The bar creeps from the first frame; boot is over in a few dozen frames.
    Run run = Play("screenshot " + shot + "\ndump\nloading 0.02\ndump\nready\ndump\nframes 1\nloading 0.5\n");
    // The run is meant to fail, and only at its eighth line: ready has let the loading view go by
    // then, so the last loading command has no bar to wait on. The three dumps before it are
    // already written and can still be checked.
    EXPECT_FALSE(run.ok);
    EXPECT_NE(run.errors.find("script line 8: the loading view has gone"), std::string::npos) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0], Json::parse(R"({"loading":0.0})")) << "only the bar before the table's scene";
    EXPECT_GE(run.dumps[1]["loading"].get<double>(), 0.0199) << "the dump rounds the float bar";
    EXPECT_TRUE(run.dumps[2]["loading"].is_null()) << "ready waits until the loading view has gone";
    EXPECT_TRUE(run.dumps[2]["doneInit"].get<bool>());

    const auto picture = LoadTexture(shot);
    ASSERT_TRUE(picture);
    // Four bytes make a pixel. The loop packs red, green and blue into one number and leaves alpha
    // out, so 255, 128, 0 becomes 0xFF8000, and the set then counts distinct colours.
    const std::vector<std::uint8_t>& rgba = picture->Pixels();
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "the title, suits and caption are drawn, not one flat colour";
}

// The boot controller and the session hand over without frames in between:
// the frame the first deal is on the table in already shows it.
TEST_F(ScriptTest, TheFirstDealAndTheLoadingViewsEndComeInOneFrame) {
    std::string script;
    // One dump follows each single frame, so the dump at index 11 is the state after frame 12; the
    // message below adds 1 for that reason. Waiting with ready instead would skip over the frame
    // where the change happens.
    for (int frame = 0; frame < 60; ++frame) script += "frames 1\ndump\n";
    Run run = Play(script);
    ASSERT_TRUE(run.ok) << run.errors;
    // Early dumps hold nothing but the bar, so doneInit is read with a default of false; a plain
    // lookup on a const object needs the key to exist.
    auto dealt = std::find_if(run.dumps.begin(), run.dumps.end(),
                              [](const Json& dump) { return dump.value("doneInit", false); });
    ASSERT_NE(dealt, run.dumps.end()) << "dealt within a second";
    EXPECT_TRUE((*dealt)["loading"].is_null()) << "frame " << dealt - run.dumps.begin() + 1;
    EXPECT_FALSE((*(dealt - 1))["loading"].is_null()) << "the loading view showed until then";
}

TEST_F(ScriptTest, LoadingMilestonesAreReportedOnTheFirstBootOnly) {
    // The parameters of each "loading_milestone" line the service was given.
    auto milestones = [this](const std::string& service) {
        std::istringstream log(ReadTextFile(data.Path() + "/events.log").value_or(""));
        std::vector<std::string> found;
        for (std::string line; std::getline(log, line);) {
            Json event = Json::parse(line);
            if (event["event"] == "loading_milestone" && event["service"] == service) found.push_back(event["params"].dump());
        }
        return found;
    };
    ASSERT_TRUE(Play("ready\nwait 1\n").ok);
    for (const char* service : {"analytics", "attribution"}) {
        auto first = milestones(service);
        ASSERT_EQ(first.size(), 3u) << service;
        EXPECT_NE(first[0].find("\"milestone\":\"0\""), std::string::npos);
        EXPECT_NE(first[1].find("\"milestone\":\"1\""), std::string::npos);
        EXPECT_NE(first[2].find("time_spent"), std::string::npos);
    }
    // This start finds the data the first one left. The log must still hold exactly three
    // milestones for each service; reporting them again would add to the count.
    ASSERT_TRUE(Play("ready\nwait 1\n").ok);
    EXPECT_EQ(milestones("analytics").size(), 3u);
    EXPECT_EQ(milestones("attribution").size(), 3u);
}

TEST_F(ScriptTest, LeavingWithRemindersOnSchedulesThemOnceAndComingBackCancelsThem) {
    Run run = Play(
        "ready\nwait 1.5\n"
        "background\nforeground\ndump\n"                               // the switch is off at first
        "press settings\nwait 0.5\npress notification\nwait 0.5\n"
        "press settings-close\nwait 0.5\n"
        "background\nbackground\ndump\n"                               // pausing twice schedules once
        "foreground\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_TRUE(run.dumps[0]["scheduledNotifications"].empty());
    const Json& away = run.dumps[1]["scheduledNotifications"];
    // Four entries with ids 0 to 3 in list order show that the second pause added no copies. The
    // time is matched only from the day on, so the test holds in whatever month it runs.
    ASSERT_EQ(away.size(), 4u) << away.dump();
    for (int id = 0; id < 4; ++id) EXPECT_EQ(away[id]["id"], id);
    EXPECT_NE(away[3]["time"].get<std::string>().find("-01 00:00:00"), std::string::npos) << "the first of next month";
    EXPECT_TRUE(run.dumps[1]["notificationsGranted"]);
    EXPECT_TRUE(run.dumps[2]["scheduledNotifications"].empty());
}

TEST_F(ScriptTest, ButtonsAndTheBackKeyActThroughTheScreen) {
    Run run = Play(
        "ready\nwait 1.5\n"
        "press mode\nwait 0.5\ndump\n"          // the mode screen opens
        "back\nwait 0.5\ndump\n"                // the back key closes it
        "back\nwait 0.5\ndump\n"                // with nothing open it asks before quitting
        "press popup-yes\nwait 0.5\ndump\n"     // the first button ("No") closes the dialog
        "press mode\nwait 0.5\npress vegas\nwait 1.5\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(run.dumps[0]["screens"], Json::array({"GameMode"}));
    EXPECT_EQ(run.dumps[1]["screens"], Json::array());
    EXPECT_EQ(run.dumps[2]["screens"], Json::array({"PopUp"}));
    EXPECT_EQ(run.dumps[2]["popupTitle"], "Exit Game");
    EXPECT_EQ(run.dumps[2]["popupText"], "Do you wish to exit the game?");
    EXPECT_EQ(run.dumps[3]["screens"], Json::array());
    // Mode 3 is Vegas, where the score opens at minus 52, a stake of one for each card of the
    // pack.
    EXPECT_EQ(run.dumps[4]["mode"], 3);
    EXPECT_EQ(run.dumps[4]["modeText"], "Vegas");
    EXPECT_EQ(run.dumps[4]["scoreText"], "Score -52");
    // Each deal's difficulty is its catalogue entry's win rate in a word.
    CompactCatalogue drawOne;
    ASSERT_TRUE(CompactCatalogue::ReadFile(std::string(SOLITAIRE_TEST_RESOURCES) + "/gamedata/draw1.catalogue", drawOne));
    // Only the opening deal and the one on the table in Vegas mode are looked at. currentDesk must
    // be 0 before currentDeskIndex may be used, because the index is looked up in the catalogue
    // read from draw1.catalogue.
    for (const Json& dump : {run.dumps[0], run.dumps[4]}) {
        ASSERT_EQ(dump["currentDesk"], 0);
        const int winRate = drawOne.WinRate(dump["currentDeskIndex"].get<size_t>());
        EXPECT_EQ(dump["difficulty"], DealDifficulty::WordFor(winRate, true)) << winRate;
    }
}

TEST_F(ScriptTest, PressingWhatIsNotThereFailsWithAClearMessage) {
    // A missing button and a hidden one give different messages, so a misspelt name can be told
    // from a dialog that is not open. Card 60 is past the 52 cards of the pack, and the last
    // script fails on its wording, onto in place of to.
    struct Case { const char* script; const char* message; } cases[] = {
        {"ready\npress launch\n", "no button \"launch\""},
        {"ready\npress popup-yes\n", "button popup-yes is hidden"},
        {"ready\ntap card 60\n", "no card 60"},
        {"ready\ndrag card 3 to pile 9\n", "no pile 9"},
        {"ready\ndrag card 3 onto pile 2\n", "drag takes"},
    };
    for (const auto& c : cases) {
        Run run = Play(c.script);
        EXPECT_FALSE(run.ok) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}
