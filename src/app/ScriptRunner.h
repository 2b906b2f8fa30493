#pragma once
// Runs a headless game from a script: one command per line, '#' starts a
// comment. Commands:
//
//   frames N           run N frames (1/60 s each)
//   wait SECONDS       run frames for that much game time
//   ready              run frames until the first deal is on the table and the
//                      loading view has gone (at most 20 s)
//   loading F          run frames while the loading view shows until its bar
//                      reaches F (0..1); fails once the view has gone (at most 20 s)
//   dump               print one JSON line of what the player sees and what is saved
//   screenshot FILE    write the screen as a PNG; before any frame has run,
//                      the first frame runs, so a script's first line
//                      shows what a window presents first
//   resize WxH         change the screen's size (a phone turned, a window
//                      resized), run two frames
//   background         send the app to the background (it saves), run one frame
//   foreground         bring it back, run one frame
//   quit               quit the way the app does (saving) and stop
//   tap card ID        press and release on card ID (on the part of it that
//                      shows), as a finger would
//   tap stock          press and release on the stock button
//   drag card ID to pile N | foundation N | card ID2
//                      press on the card, move onto the target, release
//   press NAME         press and release on a named button (see README)
//   type NAME TEXT     press a text field, clear it, type TEXT and Return
//   slide NAME F       press a slider at fraction F (0..1) of its length
//   idle               run frames until the work the scene started (the
//                      solver on its worker, a replay, a file chooser, a
//                      theme's load or download) is done (at most 120 s)
//   back               the back key (Escape, the platform's back)
//
// Input commands act through the same path as a finger: they find the
// object's place on the screen and press, move and release there, so the
// input blocker swallows them like real touches. A target that is not there
// or is hidden fails the run.
//
// The end of the script quits as `quit` does. A command that is unknown,
// malformed or acts on something that is not there stops the run with a
// message; Run then returns false.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScriptScene.h"
#include "base/Vector2.h"
#include "base/Vector3.h"
#include "engine/input/Input.h"

class Engine;
class SceneObject;
class HeadlessPlatform;

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, HeadlessPlatform& platform, std::ostream& out, std::ostream& err);
    // The game's scenes unless set.
    void SetScene(ScriptScene scene) { scene_ = std::move(scene); }
    // The game's: ready once the first deal is on the table, its dump, the screens' buttons.
    static ScriptScene GameScene();

    bool Run(std::istream& script);
    // One line; false (with the message on err) when it fails.
    bool Execute(const std::string& line);
    bool Quitted() const { return quitted_; }

    // The JSON line that `dump` prints (GameDump in screen pixels).
    std::string Dump() const;

private:
    bool Fail(const std::string& message);
    void Quit();
    bool Tap(const std::vector<std::string>& words);
    bool Drag(const std::vector<std::string>& words);
    bool Press(const std::vector<std::string>& words);
    bool Type(const std::vector<std::string>& words);
    bool Slide(const std::vector<std::string>& words);
    bool Idle();
    bool WaitForLoading(const std::string& value);
    // Runs the first frame if none has run: until then nothing is on the screen.
    void PresentFirstFrame();
    // The visible named control's object, or a failure message.
    SceneObject* Control(const std::string& name);
    // The screen point of a visible object (at `aim` in its own units), or a failure message.
    bool ScreenPointOf(const SceneObject* object, const std::string& what, Vector2& point, Vector3 aim = {});
    bool CardPoint(const std::string& id, Vector2& point);
    void Click(Vector2 point);
    void PressKey(KeyCode key);

    Engine& engine_;
    HeadlessPlatform& platform_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptScene scene_ = GameScene();
    int lineNumber_ = 0;
    bool quitted_ = false;
};
