/*
 * Drives the steps of a game by hand, from StartPlay and Move through Update to EndPlay, and
 * checks what each ending leaves behind. Results are read in three places: the player's
 * statistics, the list of hook calls, and the events.log written to a temporary data folder. Begin
 * has to run before EndPlay for a game to count, and the game's fields are set between the two,
 * because EndPlay takes its figures from them and then clears the score.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFile.h"
#include "engine/headless/HeadlessPlatform.h"
#include "model/DeskFixture.h"
#include "services/EventLog.h"
#include "session/GameStates.h"
#include "session/SessionHooks.h"

// Hooks that note the end-of-game calls.
class RecordingHooks : public SessionHooks {
public:
    // Holds the names in call order, so a test can check the order as well as the calls
    // themselves.
    std::vector<std::string> calls;

    void LoadThemes() override {}
    void ApplyHandMode(bool) override {}
    void PreCheckRewardRating() override {}
    void ApplySoundSettings(bool, bool) override {}
    void PlayWinSound() override { calls.push_back("PlayWinSound"); }
    void SubmitWin(const CurrentGameState&) override { calls.push_back("SubmitWin"); }
    void OnGameLost(const CurrentGameState&) override { calls.push_back("OnGameLost"); }
    void AdsPlayGame() override { calls.push_back("AdsPlayGame"); }
};

// The session's game steps without a table: the component stays disabled, so
// the engine never starts it, and the steps are called directly.
class GameStatesTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine goes before the platform, hooks and
    // folder declared above it.
    TempFolder data;
    RecordingHooks hooks;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    GameStates* states = nullptr;
    CurrentGameState* game = nullptr;

    GameStatesTest() {
        // Set before the component is created, so that whatever the session reads or writes stays
        // in this test's own folder.
        Paths::SetDataFolder(data.Path());
        SceneObject* object = SceneObject::Create("GameStates");
        states = object->AddComponent<GameStates>();
        states->SetEnabled(false);
        states->SetHooks(hooks);
        // Points into the component itself, so it shows changes made by EndPlay without being
        // fetched again.
        game = &states->currentGameState;
        engine.RunFrame();  // gives the frame clock its step
        MakeTrackingReady(engine);
    }
    // The data folder is a static setting shared by the whole process; without the reset the next
    // test would inherit the path of a folder that is gone.
    ~GameStatesTest() override { Paths::ResetToDefaults(); }

    // The mode and the draw count go in first, because StartPlay already acts on them: a Vegas
    // game has its stake booked by the time Begin returns. The one Move makes it a game that has
    // truly begun.
    void Begin(gamesModeState mode, bool drawOne = true) {
        game->ModeStates = mode;
        states->playerStat.setting.Draw1 = drawOne;
        states->StartPlay();
        states->Move();
    }
    // A log that was never written reads as empty text, so a search in it fails the expectation
    // and nothing else.
    std::string Events() { return ReadTextFile(data.Path() + "/events.log").value_or(""); }
};

// A win in draw one moves only that target, from 12 down to 10; the draw-three target stays at its
// start value.
TEST_F(GameStatesTest, AFinishedRandomGameLowersItsTargetAndRecordsTheWinWithTheTimeBonus) {
    states->playerStat.Draw1RandomWinRate = 12;
    Begin(gamesModeState::Random);
    game->Score = 500;
    game->PlayTime = 100.4f;
    game->Step = 90;
    game->isDone = true;
    states->EndPlay();
    const DrawStat& draw1 = states->playerStat.Draw1;
    EXPECT_EQ(states->playerStat.Draw1RandomWinRate, 10);
    EXPECT_EQ(states->playerStat.Draw3RandomWinRate, PlayerStat::StartWinRate);
    EXPECT_EQ(draw1.GamesPlayed, 1);
    EXPECT_EQ(draw1.GamesWon, 1);
    // The time counts in whole seconds, 100.4 as 100, so the record is 5500 - 1000 = 4500.
    EXPECT_EQ(draw1.HighScore, 11 * 500 - 10 * 100);
    EXPECT_EQ(draw1.FewestMove, 90);
    EXPECT_EQ(draw1.FastestWin, 100);
    EXPECT_FALSE(game->isPlaying);
    // The score is cleared at the end, so the high score has to be taken before that happens.
    EXPECT_EQ(game->Score, 0);
    EXPECT_NE(Events().find("\"gameplay_stage_win\""), std::string::npos);
}

// The opposite of a win: the draw-three target rises by two, from 88 to 90, and the game counts as
// played but not won.
TEST_F(GameStatesTest, AnAbandonedGameCountsAsLostAndAsksForEasierDeals) {
    states->playerStat.Draw3RandomWinRate = 88;
    Begin(gamesModeState::Winning, false);
    game->PlayTime = 61;
    states->EndPlay();
    EXPECT_EQ(states->playerStat.Draw3RandomWinRate, 90);
    EXPECT_EQ(states->playerStat.Draw3.GamesPlayed, 1);
    EXPECT_EQ(states->playerStat.Draw3.GamesWon, 0);
    // Time spent on a lost game still adds to the total.
    EXPECT_EQ(states->playerStat.Draw3.TotalTime, 61);
    EXPECT_EQ(states->playerStat.Draw1.GamesPlayed, 0);
    std::string events = Events();
    // Time is logged in whole minutes, so 61 seconds give 1.
    EXPECT_NE(events.find(R"("end_level","service":"analytics","params":{"time_played":"1"})"), std::string::npos);
    EXPECT_NE(events.find("gameplay_stage_giveup"), std::string::npos);
}

// Begin is skipped on purpose: with neither StartPlay nor Move, EndPlay must not count a loss or
// shift the target.
TEST_F(GameStatesTest, ADealtButUnbegunGameLeavesNoStatistics) {
    game->ModeStates = gamesModeState::Random;
    states->EndPlay();
    EXPECT_EQ(states->playerStat.Draw1.GamesPlayed, 0);
    EXPECT_EQ(states->playerStat.Draw1RandomWinRate, PlayerStat::StartWinRate);
}

// The stake of 52 is booked when the game begins, not when it ends. Giving up with a score of 40
// leaves a bankroll of -52 + 40 = -12, and the ordinary draw-one statistics stay untouched.
TEST_F(GameStatesTest, AnAbandonedVegasGamePaysItsStakeAndKeepsItsScore) {
    Begin(gamesModeState::Vegas);
    EXPECT_EQ(states->playerStat.Vegas.MoneyCost, -52);
    game->Score = 40;
    states->EndPlay();
    const VegasStat& vegas = states->playerStat.Vegas;
    EXPECT_EQ(vegas.GamesPlayed, 1);
    EXPECT_EQ(vegas.GamesWon, 0);
    EXPECT_EQ(vegas.Bankroll(), -12);
    EXPECT_EQ(states->playerStat.Draw1.GamesPlayed, 0);
}

// The same day is won twice. The second win finds the day already marked done and adds no trophy,
// and daily games leave the random target alone.
TEST_F(GameStatesTest, ADailyDayGivesItsTrophyOnlyOnce) {
    states->DayPlaying = CalendarDay{std::chrono::year(2026), std::chrono::month(3), std::chrono::day(3)};
    for (int i = 0; i < 2; ++i) {
        Begin(gamesModeState::Daily);
        game->isDone = true;
        states->EndPlay();
    }
    EXPECT_EQ(states->playerStat.Trophy, 1);
    EXPECT_EQ(states->playerStat.dailyDatas.Draw1Statuses[DailyDatas::Slot(3, 3)], DayStatus::done);
    EXPECT_EQ(states->playerStat.Draw1RandomWinRate, PlayerStat::StartWinRate);
}

// Only full stretches of fifteen seconds count: 16 seconds hold one and cost 2 points, 31 hold two
// and cost 4.
TEST_F(GameStatesTest, EachFifteenIdleSecondsCostTwoPointsOutsideVegas) {
    struct Case { gamesModeState mode; float seconds; int lost; } cases[] = {
        {gamesModeState::Random, 16, 2},
        {gamesModeState::Random, 31, 4},
        {gamesModeState::Vegas, 31, 0},
    };
    for (const auto& c : cases) {
        Begin(c.mode);
        game->Score = 20;
        // The fixed frame step is a sixtieth of a second, so 16 seconds take 960 updates. The sum
        // of so many small floats is not exact, hence the tolerance on PlayTime.
        int frames = static_cast<int>(c.seconds * 60);
        for (int i = 0; i < frames; ++i) states->Update();
        EXPECT_EQ(game->Score, 20 - c.lost) << c.seconds;
        EXPECT_NEAR(game->PlayTime, c.seconds, 0.1);
        // Closes the game so that the next case starts its clock from zero.
        states->EndPlay();
    }
}

// Seven of the eight cards are face down. A fresh deal hides 21, so 14 are uncovered: 14 / 21 is
// 66.67 percent, cut to 66.
TEST_F(GameStatesTest, ProgressionCountsTheUncoveredCards) {
    game->deskData = DeskFrom({"#1 #2 #3 #4 #5 #6 #7 8"});
    EXPECT_EQ(states->Progression(), "66");
}

TEST_F(GameStatesTest, ScoreTextShowsTheBankrollInVegas) {
    game->Score = 15;
    EXPECT_EQ(states->ScoreText(), "Score 15");
    game->ModeStates = gamesModeState::Vegas;
    // In Vegas the text adds the running score to the money: -104 + 60 + 15 = -29.
    states->playerStat.Vegas.MoneyCost = -104;
    states->playerStat.Vegas.MoneyWon = 60;
    EXPECT_EQ(states->ScoreText(), "Score -29");
    // A Vegas score may fall below zero, 15 - 30 = -15, while in the other mode the same loss
    // stops at 0.
    states->ChangeScore(-30);
    EXPECT_EQ(game->Score, -15);
    game->ModeStates = gamesModeState::Random;
    states->ChangeScore(-30);
    EXPECT_EQ(game->Score, 0);
}

// --- The events of a game, with their pairs in order ---------------------------------------

TEST_F(GameStatesTest, AGamesEventsCarryTheirOwnGameplayAndContextPairsInOrder) {
    using Pairs = std::vector<std::string>;
    // Only the names of these pairs are compared, since their values depend on the run.
    const Pairs context = {"session", "session_time", "game_screen", "game_time"};
    const struct {
        const char* name;
        gamesModeState mode;
        bool won;
        // Each event: its name and its pairs up to the context pairs.
        std::vector<std::pair<std::string, Pairs>> events;
    } cases[] = {
        {"won", gamesModeState::Random, true,
         {{"new_level", {}},
          {"play_game_mode", {"mode_name", "Random"}},
          {"gameplay_stage_start",
           {"gameplay_progression", "0", "gameplay_level_id", "0", "gameplay_level_name", "deal_random",
            "gameplay_duration", "0", "gameplay_level_mode", "random", "gameplay_undo", "0", "gameplay_hint", "0",
            "gameplay_winrate", "0"}},
          {"end_level", {"time_played", "1"}},
          {"win_level", {}},
          {"gameplay_stage_win",
           {"gameplay_progression", "100", "gameplay_level_id", "0", "gameplay_level_name", "deal_random",
            "gameplay_duration", "75", "gameplay_level_mode", "random", "gameplay_undo", "2", "gameplay_hint", "1",
            "gameplay_winrate", "0"}},
          {"game_winrate_0", {"is_win", "1"}}}},
        {"given up", gamesModeState::Winning, false,
         {{"new_level", {}},
          {"play_game_mode", {"mode_name", "Winning"}},
          {"gameplay_stage_start",
           {"gameplay_progression", "0", "gameplay_level_id", "1", "gameplay_level_name", "deal_winning",
            "gameplay_duration", "0", "gameplay_level_mode", "winning", "gameplay_undo", "0", "gameplay_hint", "0",
            "gameplay_winrate", "0"}},
          {"end_level", {"time_played", "1"}},
          {"gameplay_stage_giveup",
           {"gameplay_progression", "66", "gameplay_level_id", "1", "gameplay_level_name", "deal_winning",
            "gameplay_duration", "75", "gameplay_level_mode", "winning", "gameplay_undo", "2", "gameplay_hint", "1",
            "gameplay_winrate", "0"}},
          {"game_winrate_0", {"is_win", "0"}}}},
        {"Vegas, won", gamesModeState::Vegas, true,
         {{"new_level", {}},
          {"play_game_mode", {"mode_name", "Vegas"}},
          {"gameplay_stage_start",
           {"gameplay_progression", "0", "gameplay_level_id", "3", "gameplay_level_name", "deal_vegas",
            "gameplay_duration", "0", "gameplay_level_mode", "vegas", "gameplay_undo", "0", "gameplay_hint", "0",
            "gameplay_winrate", "0"}},
          {"end_level", {"time_played", "1"}}}},
    };
    for (const auto& c : cases) {
        // Removed before NewGame, so the log holds this case's events from new_level on and none
        // of the previous case's.
        std::filesystem::remove(data.Path() + "/events.log");
        game->ModeStates = c.mode;
        states->NewGame();
        Begin(c.mode);
        // Swapped in after the start event has reported 0. On this same desk a game given up
        // reports 66, but a won one 100.
        game->deskData = DeskFrom({"#1 #2 #3 #4 #5 #6 #7 8"});
        // Logged as 75 seconds in the stage events and as 1 minute in end_level; both cut off the
        // fraction.
        game->PlayTime = 75.9f;
        game->UndoCount = 2;
        game->HintCount = 1;
        game->isDone = c.won;
        states->EndPlay();

        std::vector<LoggedEvent> sent;
        // Events meant for other services share the log and are left out here.
        for (auto& event : EventsIn(data.Path()))
            if (event.service == "analytics") sent.push_back(std::move(event));
        // Stops the test on a wrong count, because the loop below uses the same index for both
        // lists. A Vegas game ends with end_level even when won, so its list is shorter.
        ASSERT_EQ(sent.size(), c.events.size()) << c.name;
        for (size_t i = 0; i < sent.size(); ++i) {
            const auto& [name, own] = c.events[i];
            EXPECT_EQ(sent[i].event, name) << c.name;
            Pairs pairs = sent[i].pairs;
            // Only the gameplay_stage events end with the context pairs.
            bool withContext = name.rfind("gameplay_stage", 0) == 0;
            // Names and values lie flat in one list, so four context pairs take 8 entries: a stage
            // event with 24 entries has 16 of its own.
            size_t ownSize = pairs.size() - (withContext ? 2 * context.size() : 0);
            EXPECT_EQ(Pairs(pairs.begin(), pairs.begin() + static_cast<long>(ownSize)), own) << c.name << " " << name;
            for (size_t k = 0; withContext && k < context.size(); ++k)
                EXPECT_EQ(pairs[ownSize + 2 * k], context[k]) << c.name << " " << name;
        }
    }
}

// The order matters: a win plays its sound before it is submitted, and the ad call comes last
// after a win and a loss alike.
TEST_F(GameStatesTest, TheEndOfEachGameIsToldToTheHooks) {
    Begin(gamesModeState::Winning);
    states->EndPlay();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"OnGameLost", "AdsPlayGame"})) << "abandoned";

    // Without this the second list would still begin with the calls of the abandoned game.
    hooks.calls.clear();
    Begin(gamesModeState::Winning);
    game->isDone = true;
    states->EndPlay();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"PlayWinSound", "SubmitWin", "AdsPlayGame"})) << "won";
}
