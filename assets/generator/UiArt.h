#pragma once
// Interface pictures, all white on transparent so the game can tint them:
// button and panel backgrounds (nine-slice friendly), switch parts, a round
// button and the 96 x 96 icons.

#include <string>
#include <vector>

#include "Image.h"

class UiArt {
public:
    // 256 x 112, corner radius 40 with a 6 px darker lip along the bottom:
    // slice 48 px from every edge.
    static Image Button();
    // 192 x 192 flat rounded panel, corner radius 48: slice 56 px from every edge.
    static Image Panel();
    // A 128 x 72 switch track (a pill: slice 36 px left and right) and its
    // 64 x 64 knob with a soft shadow.
    static Image ToggleTrack();
    static Image ToggleKnob();
    // A 112 x 112 disc for round icon buttons.
    static Image Disc();

    // Icon names, written as "ui/icon_<name>.png".
    static std::vector<std::string> IconNames();
    static Image Icon(const std::string& name);
};
