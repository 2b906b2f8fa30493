#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SoftwareScreenshot.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/UIManager.h"
#include "session/GameStates.h"
#include "table/GameManager.h"

// Index: 1. running  2. commands  3. dump

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseCount(const std::string& text, long& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ParseSeconds(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    return in && in.eof() && std::isfinite(value) && value >= 0;
}

std::string TextOf(const Text* text) { return text ? text->GetText() : ""; }
}  // namespace

// --- 1. Running ---------------------------------------------------------------------

ScriptRunner::ScriptRunner(Engine& engine, HeadlessPlatform& platform, std::ostream& out, std::ostream& err)
    : engine_(engine), platform_(platform), out_(out), err_(err) {}

bool ScriptRunner::Run(std::istream& script) {
    for (std::string line; !quitted_ && std::getline(script, line);)
        if (!Execute(line)) return false;
    if (!quitted_) Quit();
    return true;
}

bool ScriptRunner::Fail(const std::string& message) {
    err_ << "script line " << lineNumber_ << ": " << message << '\n';
    return false;
}

void ScriptRunner::Quit() {
    engine_.SendApplicationQuit();
    quitted_ = true;
}

// --- 2. Commands ----------------------------------------------------------------------

bool ScriptRunner::Execute(const std::string& line) {
    ++lineNumber_;
    auto words = Words(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    auto arguments = [&](size_t count) { return words.size() == count + 1; };

    if (command == "frames" || command == "wait") {
        if (!arguments(1)) return Fail(command + " takes one number");
        long frames = 0;
        double seconds = 0;
        if (command == "frames" && !ParseCount(words[1], frames)) return Fail("frames needs a whole number: " + words[1]);
        if (command == "wait") {
            if (!ParseSeconds(words[1], seconds)) return Fail("wait needs seconds: " + words[1]);
            frames = std::lround(seconds * 60);
        }
        engine_.RunFrames(static_cast<int>(frames));
        return true;
    }
    if (command == "ready") {
        for (int frame = 0; frame < 20 * 60; ++frame) {
            // Looked up without the singleton, which complains while the main scene is not loaded yet.
            GameStates* states = FindObjectOfType<GameStates>();
            if (states && states->DoneInit) return true;
            engine_.RunFrames(1);
        }
        return Fail("the first deal was not on the table after 20 s");
    }
    if (command == "dump") {
        if (!arguments(0)) return Fail("dump takes no arguments");
        out_ << Dump() << '\n' << std::flush;
        return true;
    }
    if (command == "screenshot") {
        if (!arguments(1)) return Fail("screenshot takes a file name");
        if (!SaveScreenshot(engine_, words[1])) return Fail("cannot write " + words[1]);
        return true;
    }
    if (command == "background" || command == "foreground") {
        if (!arguments(0)) return Fail(command + " takes no arguments");
        platform_.InjectPause(command == "background");
        engine_.RunFrames(1);
        return true;
    }
    if (command == "quit") {
        if (!arguments(0)) return Fail("quit takes no arguments");
        Quit();
        return true;
    }
    return Fail("unknown command \"" + command + "\"");
}

// --- 3. Dump ----------------------------------------------------------------------------

std::string ScriptRunner::Dump() const {
    GameStates* states = FindObjectOfType<GameStates>();
    UIManager& ui = UIManager::Instance();
    GameManager& table = GameManager::Instance();
    Json dump = Json::object();
    if (states) {
        const CurrentGameState& game = states->currentGameState;
        dump["desk"] = ToJson(*table.CurrentDeskData);
        dump["score"] = game.Score;
        dump["step"] = game.Step;
        dump["playTime"] = game.PlayTime;
        dump["mode"] = static_cast<int>(game.ModeStates);
        dump["currentDesk"] = game.currentDesk;
        dump["currentDeskIndex"] = game.currentDeskIndex;
        dump["isPlaying"] = game.isPlaying;
        dump["isWin"] = game.isWin;
        dump["isDone"] = game.isDone;
        dump["doneInit"] = states->DoneInit;
    }
    dump["timeText"] = TextOf(ui.TimeText);
    dump["stepText"] = TextOf(ui.StepText);
    dump["scoreText"] = TextOf(ui.ScoreText);
    dump["modeText"] = TextOf(ui.GamemodeText);
    bool announced = ui.AnnouncementTextCanvas && ui.AnnouncementTextCanvas->Object().ActiveInHierarchy();
    dump["announcement"] = announced ? TextOf(ui.AnnouncementText) : "";
    dump["inputBlocked"] = ui.InputBlocked();
    dump["stockImage"] = table.StockImageName();
    dump["autoComplete"] = ui.AutoCompleteBt && ui.AutoCompleteBt->ActiveInHierarchy();
    return dump.dump();
}
