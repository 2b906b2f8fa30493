#pragma once
// The deal solver's scene in the game's window or headless (solitaire
// --tool): registered under its name, with the desktop's file chooser when
// there is a window and the desktop has one, else the scene's folder list.

#include "app/GameOptions.h"
#include "app/ScriptScene.h"

class ToolScene {
public:
    static constexpr const char* Name = "SolveTool";

    static void Register(const GameOptions& options);
    // What scripts reach in it.
    static ScriptScene Script();
};
