// The real game lets the frame loop sleep once nothing moves: nothing keeps
// a frame due at once, the next due frame is the clock's next second, and the
// play clock and the idle penalty keep their times across the sleeps.

#include <sstream>

#include <gtest/gtest.h>

#include "app/GameOptions.h"
#include "app/GameScenes.h"
#include "app/ScriptRunner.h"
#include "base/JsonRecord.h"
#include "engine/FakeClockPlatform.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
class IdleGame : public ::testing::Test {
protected:
    IdleGame() : runner(engine, platform, out, err) {
        Paths::SetDataFolder(data.Path());
        Paths::SetResourcesFolder(SOLITAIRE_TEST_RESOURCES);
        GameOptions options;
        options.today = CalendarDay{std::chrono::year(2026), std::chrono::month(3), std::chrono::day(10)};
        options.seed = 7;
        GameScenes::Register(options);
        SceneManager::LoadScene(GameScenes::Boot);
    }
    ~IdleGame() override {
        engine.SendApplicationQuit();
        Paths::ResetToDefaults();
    }

    void Do(const std::string& line) { ASSERT_TRUE(runner.Execute(line)) << err.str(); }
    double SleepAhead() const { return engine.NextFrameDue() - platform.RealSeconds(); }
    static const char* Reason(const char* reason) { return reason ? reason : "(none)"; }

    TempFolder data;
    std::ostringstream out, err;
    FakeClockPlatform platform;
    Engine engine{platform};
    ScriptRunner runner;
};

TEST_F(IdleGame, TheDealtTableLetsTheLoopSleepUntilTheClocksNextSecond) {
    Do("ready");
    Do("wait 3");
    EXPECT_EQ(engine.AwakeReason(), nullptr) << Reason(engine.AwakeReason());
    EXPECT_GT(SleepAhead(), 0.0);
    EXPECT_LE(SleepAhead(), 1.0);
}

TEST_F(IdleGame, AGameInPlaySleepsBetweenTheClocksSecondsAndKeepsItsTime) {
    Do("ready");
    Do("wait 1");
    Do("tap card 23");  // the six onto the seven of pile 3, turning a card: 5 points
    Do("wait 3");
    EXPECT_EQ(engine.AwakeReason(), nullptr) << Reason(engine.AwakeReason());
    EXPECT_GT(SleepAhead(), 0.0);
    EXPECT_LE(SleepAhead(), 1.0);

    const Json before = Json::parse(runner.Dump());
    const double start = Time::RealTimeSinceStart();
    const int frames = platform.StepUntil(engine, platform.RealSeconds() + 20);
    Do("frames 1");  // the frame of the last wake-up
    const Json after = Json::parse(runner.Dump());
    EXPECT_LT(frames, 120);  // against 1,200 at 60 frames per second
    const double played = after["playTime"].get<double>() - before["playTime"].get<double>();
    EXPECT_NEAR(played, Time::RealTimeSinceStart() - start, 0.01);
    EXPECT_GT(played, 20);
    // One idle penalty: 2 points after 15 s without a move.
    EXPECT_EQ(after["score"].get<int>(), before["score"].get<int>() - 2);
    // The label shows the whole seconds, updated once a second.
    const int seconds = std::stoi(after["timeText"].get<std::string>().substr(3));
    EXPECT_NEAR(seconds, after["playTime"].get<double>(), 1.0) << after["timeText"];
}
}  // namespace
