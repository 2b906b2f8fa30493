#pragma once
// The overlay screens over the table and the order they were opened in:
// opening and closing them (with their fade), and the back key.
//
// A screen counts as open while it is active, so a closing screen stays open
// until its fade-out ends. The pop-up dialog sits above every other screen:
// the top screen is the last opened dialog, else the last opened screen. The
// back key closes the top screen, and is ignored while that screen is still
// transparent (just shown) or already fading out; with no screen open it is
// the game's. One key release therefore never both closes a screen and opens
// the game's exit dialog.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "services/GameScreen.h"

class SceneObject;

class ScreenStack {
public:
    // Registers an overlay screen of that kind (one per kind); a later one replaces it.
    void Add(SceneObject& screen, GameScreen kind);
    // The screen of that kind, null when none was built.
    SceneObject* Find(GameScreen kind) const;
    bool IsDialog(const SceneObject& screen) const;

    // Shows a screen (fading in), or hides it (fading out, with the "CloseUI" sound when sound).
    static void Open(SceneObject* screen);
    static void Close(SceneObject* screen, bool sound);
    // Fades out every open screen but the pop-up dialog.
    void CloseAllButDialog();

    // Each screen reports its showing and hiding, however it was opened.
    void Shown(SceneObject& screen);
    void Hidden(const SceneObject& screen);

    bool AnyOpen() const;
    bool DialogOpen() const;
    // Names of the open screens, in the fixed order of kinds (mode, daily,
    // statistics, settings, leaderboard, player name, themes, how to play,
    // pop-up, result).
    std::vector<std::string> OpenNames() const;

    // The back key: false when no screen is open (the key is the game's).
    bool Back();

private:
    struct Entry {
        Handle<SceneObject> screen;
        GameScreen kind;
    };
    SceneObject* Top() const;

    std::vector<Entry> screens_;  // in the fixed order of kinds
    std::vector<Handle<SceneObject>> opened_;  // in the order shown, the last on top
};
