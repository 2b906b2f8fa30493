#pragma once
// Runs the real game headless in this process, from a script, in a temporary
// data folder that lives as long as the fixture (so a second run can restore
// what the first saved). The date and the deal choices are fixed.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameOptions.h"
#include "app/GameScenes.h"
#include "app/ScriptRunner.h"
#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFile.h"
#include "engine/headless/HeadlessPlatform.h"
#include "model/DeskData.h"
#include "model/MoveData.h"
#include "session/PlayerStat.h"

// The desk a dump shows.
inline DeskData DeskOf(const Json& dump) {
    DeskData desk;
    FromJson(dump["desk"], desk);
    return desk;
}

// The script lines from the boot to the themes screen's page of backgrounds.
inline constexpr const char* ToTheBackgrounds =
    "ready\nwait 1\npress settings\nwait 1\npress themes\nwait 1\npress themes-background\nwait 1\n";

// The script line that plays one move of a winning line as a finger would.
inline std::string DragFor(const MoveData& move) {
    if (move.IsStockTurn()) return "tap stock";
    const int to = move.to.LocationCode;
    const std::string target = Location::IsFoundation(to) ? "foundation " + std::to_string(to - Location::FirstFoundation)
                                                          : "pile " + std::to_string(to);
    return "drag card " + std::to_string(move.from.ID) + " to " + target;
}

// A game that stays up between commands, for tests that decide each step
// from what the last dump showed.
class LiveGame {
public:
    explicit LiveGame(const GameOptions& options, Vector2 screen = {1080, 1920},
                      const GameScenes::Hooks& hooks = GameScenes::Hooks())
        : platform_(screen), engine_(platform_), runner_(engine_, platform_, out_, err_) {
        GameScenes::Register(options, hooks);
        SceneManager::LoadScene(GameScenes::Boot);
    }
    ~LiveGame() { engine_.SendApplicationQuit(); }

    // Runs one script line; false with the message in Errors() when it fails.
    bool Do(const std::string& line) { return runner_.Execute(line); }
    Json Dump() const { return Json::parse(runner_.Dump()); }
    std::string Errors() const { return err_.str(); }

private:
    std::ostringstream out_, err_;
    HeadlessPlatform platform_;
    Engine engine_;
    ScriptRunner runner_;
};

class ScriptTest : public ::testing::Test {
protected:
    TempFolder data;

    static GameOptions FixedOptions() {
        GameOptions options;
        options.today = CalendarDay{std::chrono::year(2026), std::chrono::month(3), std::chrono::day(10)};
        options.seed = 7;
        return options;
    }

    struct Run {
        bool ok = false;
        std::vector<Json> dumps;
        std::string errors;
    };

    ScriptTest() {
        Paths::SetDataFolder(data.Path());
        Paths::SetResourcesFolder(SOLITAIRE_TEST_RESOURCES);
    }
    ~ScriptTest() override { Paths::ResetToDefaults(); }

    Run Play(const std::string& script, Vector2 screen = {1080, 1920}, const GameOptions& options = FixedOptions()) {
        HeadlessPlatform platform(screen);
        Engine engine(platform);
        GameScenes::Register(options);
        SceneManager::LoadScene(GameScenes::Boot);
        std::ostringstream out, err;
        ScriptRunner runner(engine, platform, out, err);
        std::istringstream in(script);
        Run run;
        run.ok = runner.Run(in);
        run.errors = err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) run.dumps.push_back(Json::parse(line));
        return run;
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(data.Path() + "/" + name); }

    // The player record as saved in the data folder.
    PlayerStat SavedPlayer() const {
        PlayerStat player;
        if (auto text = ReadTextFile(data.Path() + "/player.data")) FromJsonLine(*text, player);
        return player;
    }
};
