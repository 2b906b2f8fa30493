#pragma once
// Builds the screens over the table as scene objects, wires them to a new
// screen manager and returns it. Three root canvases, drawn above the table:
//
//   "HudCanvas"      the heads-up strip at the top edge, the footer buttons at
//                    the bottom edge, the auto-complete button and the
//                    announcement line above the footer, the demonstration bar
//   "ScreensCanvas"  the mode screen, statistics, how to play, settings, the
//                    result screen (SideScreensBuilder.h) and the pop-up dialog
//   "BlockerCanvas"  the input blocker, topmost
//
// Layout units follow the 1080 x 1920 portrait reference; the strips keep to
// the screen's edges on taller and wider screens. Footer buttons are built only
// for the table operations the controls offer. The session's win hook is
// pointed at the screen manager. The session and the controls are the
// caller's and outlive the screens.
//
// The sound manager is built separately, with the first scene, since it
// outlives scene loads.

#include <functional>
#include <string>

#include "screens/ScreenSession.h"
#include "screens/TableControls.h"

class AudioManager;
class UIManager;

struct ScreensSetup {
    ScreenSession& session;
    TableControls& table;
    // Drawing order of the HUD canvas; the others follow it.
    int sortingOrder = 10;
};

UIManager* BuildScreens(const ScreensSetup& setup);

// The sound manager on a root object "AudioManager", with the clips of
// soundFolder (the packaged "sound" folder when empty).
AudioManager* BuildAudio(std::function<bool()> isAutoPlay, const std::string& soundFolder = "");
