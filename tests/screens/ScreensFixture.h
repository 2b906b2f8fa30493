#pragma once
// The screens built on a headless 1080 x 1920 engine over a fake session and
// recording table controls, with silent audio, the analytics log in a
// temporary data folder, and presses through the injected-input path.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "screens/AudioManager.h"
#include "screens/ScreensBuilder.h"
#include "screens/UIManager.h"
#include "services/EventLog.h"

// Setters store into public fields that tests read or preset, while actions append their name to
// the list of calls. GameState and Player hand out references, so a change made on either side is
// seen on the other.
class FakeSession : public ScreenSession {
public:
    CurrentGameState game;
    PlayerStat player = PlayerStat::FirstStart();
    bool pause = false;
    std::vector<std::string> calls;
    // Both days are fixed, so the results do not depend on the clock. The gap leaves 11 March
    // between the day played and today.
    CalendarDay dayPlaying{std::chrono::year(2026), std::chrono::month(3), std::chrono::day(10)};
    CalendarDay today{std::chrono::year(2026), std::chrono::month(3), std::chrono::day(12)};
    std::function<void(int, int, int, int)> winHook;
    bool stockInteractable = true;
    CinematicStage stage;  // no table unless a test sets one up

    CurrentGameState& GameState() override { return game; }
    PlayerStat& Player() override { return player; }
    void SetPause(bool value) override { pause = value; }
    void SetDayPlaying(CalendarDay day) override { dayPlaying = day; }
    CalendarDay DayPlaying() const override { return dayPlaying; }
    CalendarDay Today() const override { return today; }
    void SetWinHook(std::function<void(int, int, int, int)> hook) override { winHook = std::move(hook); }
    void SetStockInteractable(bool interactable) override { stockInteractable = interactable; }
    // Returned by value: additions made to the field after the screens have fetched it do not
    // reach them, so a test fills the stage beforehand.
    CinematicStage Stage() override { return stage; }
    void SendGameplayTracking(const std::string& evt, std::vector<std::string>) override { calls.push_back(evt); }
    std::string Progression() const override { return "42"; }
    void AddJourneyCount(const std::string& counter) override { calls.push_back("count " + counter); }
    void OnQuitGame() override { calls.push_back("OnQuitGame"); }
    void RandomDeal(gamesModeState mode) override {
        // Writes the mode as its number, so an expected text such as "RandomDeal 1" changes if the
        // enumerators are renumbered.
        calls.push_back("RandomDeal " + std::to_string(static_cast<int>(mode)));
    }
    void DailyDeal(CalendarDay) override { calls.push_back("DailyDeal"); }
    void ReplayDeal() override { calls.push_back("ReplayDeal"); }
};

// Table controls that record their calls; hint answers come from `hint`.
// Everything is offered but the slip offer, unless a test says otherwise.
class RecordingTable : public TableControls {
public:
    Offers offers{true, true, true, true, false};
    std::vector<MoveData> hint;
    std::vector<std::string> calls;

    Offers Offered() const override { return offers; }
    std::vector<MoveData> GetHint() override { return hint; }
    void HintAnimation(std::vector<MoveData> moves) override {
        calls.push_back("HintAnimation " + std::to_string(moves.size()));
    }
    void Undo() override { calls.push_back("Undo"); }
    void AutoComplete() override { calls.push_back("AutoComplete"); }
    void AutoPlay() override { calls.push_back("AutoPlay"); }
    void EndAutoPlay() override { calls.push_back("EndAutoPlay"); }
    void ClearAutoComplete() override { calls.push_back("ClearAutoComplete"); }
    void SetReplayPaused(bool paused) override { calls.push_back(paused ? "Paused" : "Playing"); }
    // std::to_string prints six decimals, so a speed of 2 is recorded as "Speed 2.000000".
    void SetReplaySpeed(float speed) override { calls.push_back("Speed " + std::to_string(speed)); }
};

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        Paths::SetDataFolder(data.Path());
        engine.SetAudio(&silent);
        // Empty files, created before the audio manager is built on this folder. The tests compare
        // clip names, not sound.
        for (const char* name : {"Button", "Toggle", "OpenUI", "CloseUI", "CardError", "Foundation0", "Foundation1",
                                 "Foundation2", "Win"})
            std::ofstream(data.Path() + "/" + name + ".wav");
        // The flag is read through a function at the time of asking, so a test can switch the
        // demonstration on after this.
        audio = BuildAudio([this] { return session.game.isAutoPlay; }, data.Path());
        MakeTrackingReady(engine);
    }
    ~ScreensTest() override {
        // Members are destroyed in reverse order, so the audio device goes before the engine; the
        // engine has to let go of it first.
        engine.SetAudio(nullptr);
        // The paths are shared static state, and this data folder goes away with the fixture.
        Paths::ResetToDefaults();
    }

    void Build(TableControls& controls) {
        // The screens work on the session and controls passed in, so both have to outlive them;
        // the fixture's own members do.
        ui = BuildScreens({session, controls, 10});
        ui->SetQuitApp([this] { quitted = true; });
        engine.RunFrames(2);
    }
    void Build() { Build(table); }

    void Frames(int count) { engine.RunFrames(count); }
    // Long enough for a 0.25 s fade and the scheduler pass after it.
    void Settle() { Frames(20); }

    // Presses a named button where a finger would, if it is there to press.
    void Press(const std::string& name) {
        SceneObject* button = ui->FindButton(name);
        // A failed ASSERT leaves only this helper, and the test goes on after the call.
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->ActiveInHierarchy()) << name;
        Vector2 at = Camera::WorldToScreenPoint(button->GetTransform().Position());
        // Both events are queued before a frame runs; the two frames below let the interface
        // handle them.
        platform.InjectPointerDown(at);
        platform.InjectPointerUp(at);
        Frames(2);
    }

    void Back() {
        platform.InjectBackKey();
        Frames(2);
    }

    const std::vector<std::string>& Played() const { return silent.Played(); }

    // The screen actions of the analytics log, in order.
    std::vector<std::string> ScreenActions() const { return ScreenActionsIn(data.Path()); }

    // The order of the members matters. The engine is built on the platform, so the platform comes
    // first and is destroyed later; the folder, being first, is removed last.
    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    SilentAudio silent;
    FakeSession session;
    RecordingTable table;
    // Aliases into the fixture's table, which must be declared above them. A test that passes its
    // own controls to Build will not see their calls here.
    std::vector<MoveData>& hint = table.hint;
    std::vector<std::string>& tableCalls = table.calls;
    AudioManager* audio = nullptr;
    UIManager* ui = nullptr;
    bool quitted = false;
};
