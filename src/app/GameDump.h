#pragma once
// One JSON line of what the player sees and what is saved: the desk, the
// counters and texts of the strips, the open screens and the on-screen
// rectangles of the cards and the stock. The headless `dump` command prints
// it; the web page returns it to outside tests.

#include <string>

class Engine;

// pixelScale divides the screen rectangles: 1 gives screen pixels, the
// device pixel ratio gives a browser's CSS pixels. Before the table's scene
// has loaded it is an empty object.
std::string GameDump(Engine& engine, float pixelScale = 1);
