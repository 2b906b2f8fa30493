/*
 * Drives the engine from text, one line at a time: a line is split into words, its first word
 * picks a command, and a failing command reports the line number and ends the run. Input commands
 * first turn a card or a named control into a screen point, then inject pointer or key events into
 * the headless platform and run frames so that the engine takes them in. What depends on the scene
 * (readiness, dump, controls, running work, loading bar) is asked through the functions of a
 * ScriptScene.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/GameDump.h"
#include "app/GameOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SoftwareScreenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "screens/UIManager.h"
#include "session/ExactAdvisor.h"
#include "session/GameStates.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "themes/LoadAssetBundles.h"

// Index: 1. running  2. commands  3. input

namespace {
// Without a '#', find gives npos and the whole line is kept. The cut comes before the split, so a
// '#' inside a word also starts a comment: a file name or typed text cannot hold one.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text must be used up, so "12x" fails although 12 was read. "-1" parses but is refused
// by the sign check, and a number too big for long sets ec.
bool ParseCount(const std::string& text, long& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

// A finite number of zero or more (seconds, a fraction).
bool ParseNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    // Reaching the end of the text proves nothing follows the number: "1.5" passes, while "1.5s"
    // stops at the s and fails.
    return in && in.eof() && std::isfinite(value) && value >= 0;
}

// The middle of the part of a card view that shows, in its own units: a card
// with another on it shows only its top strip (in a pile, however squeezed)
// or its left strip (in the waste fan).
Vector3 ShowingCentre(const Card& card) {
    // With no card on top the whole face shows, so the aim is the view's origin, its middle.
    if (!card.ChildCard() || !card.gridLayout) return {};
    const Vector2 size = card.Object().GetTransform().Size();
    // The padding is the strip left showing, clamped to the card's size so that the aim stays on
    // the card.
    const float top = std::min(card.gridLayout->PaddingTop(), size.y);
    const float left = std::min(card.gridLayout->PaddingLeft(), size.x);
    // With a height of 200 and a strip of 40, y is (200 - 40) / 2 = 80, the middle of the strip
    // from 60 to 100. The waste fan mirrors this to the left: a width of 140 and a strip of 30
    // give x = (30 - 140) / 2 = -55.
    if (top > 0) return {0, (size.y - top) / 2, 0};
    if (left > 0) return {(left - size.x) / 2, 0, 0};
    return {};
}
}  // namespace

// --- 1. Running ---------------------------------------------------------------------

ScriptRunner::ScriptRunner(Engine& engine, HeadlessPlatform& platform, std::ostream& out, std::ostream& err)
    : engine_(engine), platform_(platform), out_(out), err_(err) {}

// The quit flag is tested before the next line is read, so nothing after a `quit` command runs. A
// failed line returns at once, without sending the application quit.
bool ScriptRunner::Run(std::istream& script) {
    for (std::string line; !quitted_ && std::getline(script, line);) {
        if (!Execute(line)) return false;
        // The game itself may quit (the exit dialog's Yes); the rest of the script is then not run.
        if (engine_.QuitRequested()) break;
    }
    // Reached at the script's end and also when the game asked to quit itself; the flag keeps the
    // quit from being sent twice after a `quit` command.
    if (!quitted_) Quit();
    return true;
}

// Returns false so that a handler can report and stop in one statement. A helper that has called
// this has already printed the message, so its caller returns plain false.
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
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in the script.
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
            if (!ParseNumber(words[1], seconds)) return Fail("wait needs seconds: " + words[1]);
            // Rounded to the nearest frame at 60 a second: 0.5 gives 30 frames, 0.01 gives 1 and
            // 0.008 gives none.
            frames = std::lround(seconds * 60);
        }
        engine_.RunFrames(static_cast<int>(frames));
        return true;
    }
    if (command == "ready") {
        // The limit is 1200 frames of game time, not real time. The test comes before the frame,
        // so a scene that is already ready does not advance.
        for (int frame = 0; frame < 20 * 60; ++frame) {
            if (scene_.ready()) return true;
            engine_.RunFrames(1);
        }
        return Fail("the scene was not ready after 20 s");
    }
    if (command == "loading") {
        if (!arguments(1)) return Fail("loading takes the bar's value to wait for, 0 to 1");
        return WaitForLoading(words[1]);
    }
    if (command == "idle") {
        if (!arguments(0)) return Fail("idle takes no arguments");
        return Idle();
    }
    if (command == "dump") {
        if (!arguments(0)) return Fail("dump takes no arguments");
        // Flushed so that a program reading the output gets the line while the script is still
        // running.
        out_ << Dump() << '\n' << std::flush;
        return true;
    }
    if (command == "screenshot") {
        if (!arguments(1)) return Fail("screenshot takes a file name");
        PresentFirstFrame();
        if (!SaveScreenshot(engine_, words[1])) return Fail("cannot write " + words[1]);
        return true;
    }
    if (command == "resize") {
        // A wrong number of arguments becomes an empty size too, so both mistakes share one
        // message.
        const auto size = arguments(1) ? GameOptions::ParseSize(words[1]) : std::nullopt;
        if (!size) return Fail("resize takes the screen's new size as WxH (16..8192 pixels a side)");
        platform_.SetScreenSize(*size);
        engine_.RunFrames(2);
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
    if (command == "tap") return Tap(words);
    if (command == "drag") return Drag(words);
    if (command == "press") return Press(words);
    if (command == "type") return Type(words);
    if (command == "slide") return Slide(words);
    if (command == "back") {
        if (!arguments(0)) return Fail("back takes no arguments");
        platform_.InjectBackKey();
        engine_.RunFrames(3);
        return true;
    }
    return Fail("unknown command \"" + command + "\"");
}

void ScriptRunner::PresentFirstFrame() {
    // Frames already run are left alone, so a later screenshot does not move the game on.
    if (engine_.Clock().frameCount == 0) engine_.RunFrames(1);
}

bool ScriptRunner::WaitForLoading(const std::string& value) {
    double target = 0;
    if (!ParseNumber(value, target) || target > 1) return Fail("loading needs the bar's value, 0 to 1: " + value);
    if (!scene_.loading) return Fail("this scene has no loading view");
    PresentFirstFrame();
    for (int frame = 0; frame < 20 * 60; ++frame) {
        // An empty result means the view has gone, which differs from a bar standing at 0. The
        // value is read before each frame, so a bar already at the target costs no further frame.
        const std::optional<float> bar = scene_.loading();
        if (!bar) return Fail("the loading view has gone before its bar reached " + value);
        if (*bar >= target) return true;
        engine_.RunFrames(1);
    }
    return Fail("the loading bar did not reach " + value + " in 20 s");
}

// --- 3. Input -------------------------------------------------------------------------

bool ScriptRunner::ScreenPointOf(const SceneObject* object, const std::string& what, Vector2& point, Vector3 aim) {
    if (!object) return Fail(what + " is not there");
    if (!object->ActiveInHierarchy()) return Fail(what + " is hidden");
    auto* image = object->GetComponent<Image>();
    // An object without an Image passes this test. One with an Image must have it enabled and not
    // fully transparent, since a player could not see it otherwise.
    if (image && (!image->Enabled() || image->GetColor().a <= 0)) return Fail(what + " is hidden");
    // The point is written before the bounds check, so callers may use it only when true comes
    // back. Points exactly on the screen's edge are accepted.
    point = Camera::WorldToScreenPoint(object->GetTransform().TransformPoint(aim));
    Vector2 screen = platform_.ScreenSize();
    if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) return Fail(what + " is off the screen");
    return true;
}

bool ScriptRunner::CardPoint(const std::string& id, Vector2& point) {
    long card = 0;
    if (!ParseCount(id, card) || card >= GameManager::CardCount) return Fail("no card " + id + " (cards are 0..51)");
    const auto& views = GameManager::Instance().Views().cardsList;
    // The ID can be valid while the table holds fewer card views, so the list's own size is
    // checked before indexing.
    if (static_cast<size_t>(card) >= views.size()) return Fail("card " + id + " is not there");
    const Card& view = *views[static_cast<size_t>(card)];
    return ScreenPointOf(&view.Object(), "card " + id, point, ShowingCentre(view));
}

// Frames run between press and release so that the engine handles them as separate events, and
// again afterwards so that the click's effect begins before the next command.
void ScriptRunner::Click(Vector2 point) {
    platform_.InjectPointerDown(point);
    engine_.RunFrames(2);
    platform_.InjectPointerUp(point);
    engine_.RunFrames(2);
}

bool ScriptRunner::Tap(const std::vector<std::string>& words) {
    Vector2 point;
    if (words.size() == 2 && words[1] == "stock") {
        // A missing button is passed on as null, so ScreenPointOf reports it in the same words as
        // any other missing target.
        Button* stock = GameManager::Instance().Parts().StockButton;
        if (!ScreenPointOf(stock ? &stock->Object() : nullptr, "the stock button", point)) return false;
    } else if (words.size() == 3 && words[1] == "card") {
        if (!CardPoint(words[2], point)) return false;
    } else {
        return Fail("tap takes \"card ID\" or \"stock\"");
    }
    Click(point);
    return true;
}

bool ScriptRunner::Drag(const std::vector<std::string>& words) {
    if (words.size() != 6 || words[1] != "card" || words[3] != "to")
        return Fail("drag takes \"card ID to pile N\", \"card ID to foundation N\" or \"card ID to card ID\"");
    // Both ends are worked out before the pointer goes down, so a bad target fails without leaving
    // a press held.
    Vector2 from, to;
    if (!CardPoint(words[2], from)) return false;
    GameManager& table = GameManager::Instance();
    const std::string& kind = words[4];
    if (kind == "card") {
        if (!CardPoint(words[5], to)) return false;
    } else if (kind == "pile" || kind == "foundation") {
        long n = 0;
        const auto& slots = kind == "pile" ? table.Parts().PilesLayout : table.Parts().FoundationsLayout;
        // The number is checked against the slots on the table; the card lists may be shorter, and
        // are checked on their own below.
        if (!ParseCount(words[5], n) || static_cast<size_t>(n) >= slots.size())
            return Fail("no " + kind + " " + words[5]);
        const auto& lists = kind == "pile" ? table.Views().PileList : table.Views().FoundationsList;
        size_t i = static_cast<size_t>(n);
        // Onto the pile's uncovered card, or onto the slot when the pile is empty.
        const SceneObject* target = i < lists.size() && !lists[i]._list.empty() ? &lists[i]._list.back()->Object()
                                                                                : slots[i];
        if (!ScreenPointOf(target, kind + " " + words[5], to)) return false;
    } else {
        return Fail("drag to \"pile\", \"foundation\" or \"card\", not \"" + kind + "\"");
    }
    constexpr int steps = 12;
    platform_.InjectPointerDown(from);
    engine_.RunFrames(1);
    for (int k = 1; k <= steps; ++k) {
        // The pointer moves in twelve equal steps, one a frame. From x 100 to x 340, step 3 has t
        // = 0.25 and x = 160; step 12 has t = 1 and lands on the target.
        float t = static_cast<float>(k) / steps;
        platform_.InjectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine_.RunFrames(1);
    }
    engine_.RunFrames(20);  // the card catches up with the finger
    platform_.InjectPointerUp(to);
    engine_.RunFrames(2);
    return true;
}

// On an unknown name the message lists the names the scene does know, and null is returned.
// Callers must then stop without a second message.
SceneObject* ScriptRunner::Control(const std::string& name) {
    SceneObject* control = scene_.find(name);
    if (!control) {
        std::string names;
        for (const auto& each : scene_.names()) names += " " + each;
        Fail("no button \"" + name + "\" (buttons:" + names + ")");
    }
    return control;
}

bool ScriptRunner::Press(const std::vector<std::string>& words) {
    if (words.size() != 2) return Fail("press takes a button name");
    SceneObject* button = Control(words[1]);
    Vector2 point;
    // The null test comes first, so a name that was not found is not reported again as "not
    // there".
    if (!button || !ScreenPointOf(button, "button " + words[1], point)) return false;
    Click(point);
    return true;
}

// Down and up each get a frame of their own, so repeated calls with the same key arrive as
// separate presses.
void ScriptRunner::PressKey(KeyCode key) {
    platform_.InjectKeyDown(key);
    engine_.RunFrames(1);
    platform_.InjectKeyUp(key);
    engine_.RunFrames(1);
}

bool ScriptRunner::Type(const std::vector<std::string>& words) {
    if (words.size() != 3) return Fail("type takes a field name and the text (no spaces)");
    SceneObject* field = Control(words[1]);
    Vector2 point;
    if (!field || !ScreenPointOf(field, "field " + words[1], point)) return false;
    // Checked before the click, so a control that takes no text is refused without being pressed.
    auto* input = field->GetComponent<TextInput>();
    if (!input) return Fail(words[1] + " is not a text field");
    Click(point);
    // The length is read once, before any key is sent: a text of length 5 gets five Backspaces
    // however it shrinks meanwhile. The click above must come first, to give the field the
    // keyboard.
    for (size_t i = input->GetText().size(); i > 0; --i) {
        PressKey(KeyCode::Backspace);
    }
    platform_.InjectText(words[2]);
    engine_.RunFrames(1);
    PressKey(KeyCode::Return);
    return true;
}

bool ScriptRunner::Slide(const std::vector<std::string>& words) {
    double fraction = 0;
    if (words.size() != 3 || !ParseNumber(words[2], fraction) || fraction > 1)
        return Fail("slide takes a slider name and a fraction from 0 to 1");
    SceneObject* slider = Control(words[1]);
    if (!slider) return false;
    const float width = slider->GetTransform().Size().x;
    Vector2 point;
    // Positions count from the slider's middle: with a width of 200, a fraction of 0.25 aims at
    // (0.25 - 0.5) * 200 = -50. Fractions 0 and 1 aim at the two ends.
    const Vector3 aim{static_cast<float>((fraction - 0.5) * width), 0, 0};
    if (!ScreenPointOf(slider, "slider " + words[1], point, aim)) return false;
    Click(point);
    return true;
}

// Frames run while the work goes on in real time on its worker, so each
// frame also gives the worker a moment.
bool ScriptRunner::Idle() {
    // This limit is real time, unlike the frame counts of `ready` and `loading`, because a
    // worker's speed does not depend on how fast frames run. A steady clock is not moved by
    // changes to the system time.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // A scene may leave busy unset, which counts as nothing running.
    while (scene_.busy && scene_.busy()) {
        if (std::chrono::steady_clock::now() > limit) return Fail("still busy after 120 s");
        engine_.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more frame runs after the work has ended, and also when there was none to wait for.
    engine_.RunFrames(1);
    return true;
}

// The functions capture no objects and look up what they need on each call, so they stay valid
// when a scene load replaces those objects.
ScriptScene ScriptRunner::GameScene() {
    ScriptScene scene;
    // Looked up without the singleton, which complains while the main scene is not loaded yet.
    // Ready once the first deal is on the table and the loading view has gone,
    // so that what comes next (a screenshot) shows the table.
    scene.ready = [] {
        GameStates* states = FindObjectOfType<GameStates>();
        return states && states->DoneInit && !LoadingBar();
    };
    scene.dump = [] { return GameDump(*Engine::Current()); };
    scene.find = [](const std::string& name) -> SceneObject* {
        UIManager* ui = FindObjectOfType<UIManager>();
        // Without a screen manager there are no buttons: find gives null and names gives an empty
        // list, so `press` fails with a message instead of reading a null pointer.
        return ui ? ui->FindButton(name) : nullptr;
    };
    scene.names = [] {
        UIManager* ui = FindObjectOfType<UIManager>();
        return ui ? ui->ButtonNames() : std::vector<std::string>{};
    };
    scene.busy = [] {
        ExactAdvisor* advisor = FindObjectOfType<ExactAdvisor>();
        LoadAssetBundles* themes = FindObjectOfType<LoadAssetBundles>();
        // Each object counts only if it is found, so a scene with neither is idle. Loads of themes
        // and of their catalogue are counted apart, and either keeps `idle` waiting.
        return (advisor && advisor->Busy()) ||
               (themes && (themes->LoadsInFlight() > 0 || themes->CatalogueLoadsInFlight() > 0));
    };
    scene.loading = LoadingBar;
    return scene;
}

// The dump function is called unchecked, like ready, find and names, and an empty std::function
// throws. A scene passed to SetScene may leave only busy and loading unset.
std::string ScriptRunner::Dump() const { return scene_.dump(); }
