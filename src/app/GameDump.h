#pragma once
// One JSON line of what the player sees and what is saved: the desk, the
// counters and texts of the strips, the open screens and the on-screen
// rectangles of the cards and the stock. The headless `dump` command prints
// it; the web page returns it to outside tests.

#include <optional>
#include <string>

class Engine;

// pixelScale divides the screen rectangles: 1 gives screen pixels, the
// device pixel ratio gives a browser's CSS pixels. Before the table's scene
// has loaded it holds only `loading`.
std::string GameDump(Engine& engine, float pixelScale = 1);

// The loading view's bar (0 to 1) while the view shows, else nothing.
std::optional<float> LoadingBar();
