#pragma once
// What the ads manager asks of the rest of the game, wired by the app. Unset
// links do nothing (booting counts as done, the UI scale as 1).

#include <functional>

struct AdsLinks {
    // The game session has finished booting.
    std::function<bool()> doneBooting;
    // Anchors the footer, the controls resting on it and the bottom of the
    // game area `units` layout units above the screen's bottom edge.
    std::function<void(float units)> liftControls;
    // The cover that announces an interstitial.
    std::function<void(bool shown)> showLoadingCover;
    // Pixels per layout unit across the screen, and the screen's aspect
    // (width / height), both measured at start.
    std::function<float()> uiScale;
    std::function<float()> screenAspect;
    // Dots per inch of the screen.
    float dpi = 160;
};
