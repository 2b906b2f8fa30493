#pragma once
// A headless engine with the whole table built on fake session and screens
// that record what the table asks of them, and the 52 card views made.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "model/DeskFixture.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableBuilder.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

class FakeSession : public TableSession {
public:
    CurrentGameState game;
    bool drawOne = true;  // the player's draw setting, as a first start has it
    std::vector<std::string> calls;

    CurrentGameState& GameState() override { return game; }
    bool IsDrawOne() override { return drawOne; }
    void SetDrawOne(bool d) override { drawOne = d; }
    void NewGame() override { calls.push_back("NewGame"); }
    void StartPlay() override {
        calls.push_back("StartPlay");
        if (!game.isAutoPlay) game.isPlaying = true;
    }
    void Move() override {
        calls.push_back("Move");
        if (!game.isAutoPlay) game.Step += 1;
    }
    void ChangeScore(int points) override {
        calls.push_back("ChangeScore " + std::to_string(points));
        game.Score += points;
    }
    void EndPlay() override { calls.push_back("EndPlay"); }
    void SetPause(bool paused) override { calls.push_back(paused ? "Pause" : "Run"); }
};

class FakeScreens : public TableScreens {
public:
    bool blocked = false;
    bool draw1Pick = true;
    float footerRaise = 0;
    std::vector<std::string> calls;

    void SetInputBlocked(bool b) override {
        blocked = b;
        calls.push_back(b ? "Block" : "Unblock");
    }
    bool InputBlocked() const override { return blocked; }
    void ShowAnnouncement(const std::string& text) override { calls.push_back("Announce " + text); }
    void HideAnnouncement(float) override { calls.push_back("HideAnnouncement"); }
    void ShowAutoComplete(bool shown) override { calls.push_back(shown ? "AutoComplete" : "NoAutoComplete"); }
    bool IsDraw1Pick() const override { return draw1Pick; }
    void PlaySound(const std::string& name) override { calls.push_back("Sound " + name); }
    void PlayFoundation() override { calls.push_back("Sound Foundation"); }
    void UpdateStep() override { calls.push_back("Step"); }
    void CaculateTime(int seconds) override { calls.push_back("Time " + std::to_string(seconds)); }
    void SetScoreText(const std::string& text) override { calls.push_back(text); }
    float FooterRaise() const override { return footerRaise; }

    // The calls starting with prefix, in order.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }
};

// Runs an action in its Update, as a touch handler or a session step would run
// inside a frame.
class UpdateHook : public Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

class TableTest : public ::testing::Test {
protected:
    explicit TableTest(Vector2 screen = {1080, 1920}, float frameStep = 1.0f / 60.0f)
        : platform(screen, frameStep), engine(platform) {
        table = BuildTable(nullptr, session);
        table->BindScreens(screens);
        animations = table->Parts().animationManagerScript;
        engine.RunFrame();
        InFrame([this] { table->generateCardInstance(); });
        Frames(1);
    }

    void Frames(int count) { engine.RunFrames(count); }
    // Runs action inside the next frame's updates.
    void InFrame(std::function<void()> action) {
        hook->action = std::move(action);
        Frames(1);
    }
    Card* View(int id) const { return table->Views().cardsList[static_cast<size_t>(id)]; }
    // Shows a desk and lets the layout place the views.
    void Show(const DeskData& desk) {
        table->LoadLvFormDeskData(desk);
        Frames(1);
    }
    // Where an object stands on the screen.
    static Vector2 ScreenOf(const SceneObject* object) {
        return Camera::WorldToScreenPoint(object->GetTransform().Position());
    }
    // A finger's tap and drag, as the scripts make them: press, two frames,
    // release; press, 12 move frames, 20 hold frames, release.
    void Tap(Vector2 at) {
        platform.InjectPointerDown(at);
        Frames(2);
        platform.InjectPointerUp(at);
        Frames(2);
    }
    void Drag(Vector2 from, Vector2 to) {
        platform.InjectPointerDown(from);
        Frames(1);
        for (int k = 1; k <= 12; ++k) {
            const float t = static_cast<float>(k) / 12;
            platform.InjectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        Frames(20);
        platform.InjectPointerUp(to);
        Frames(2);
    }
    std::string Desk() const { return ToJsonLine(table->CurrentDesk()); }

    FakeSession session;
    FakeScreens screens;
    HeadlessPlatform platform;
    Engine engine;
    GameManager* table = nullptr;
    AnimationManager* animations = nullptr;
    UpdateHook* hook = SceneObject::Create("Hook")->AddComponent<UpdateHook>();
};
