#pragma once
// What the ads manager asks of the rest of the game, handed to it by
// reference before it starts (the app adapts the session, the footer, the
// ads' canvas and its cover to it). A manager started without it is a wiring
// fault.

class AdsLinks {
public:
    virtual ~AdsLinks() = default;

    // The game session has finished booting.
    virtual bool DoneBooting() const = 0;
    // Anchors the footer, the controls resting on it and the bottom of the
    // game area `units` layout units above the screen's bottom edge.
    virtual void LiftControls(float units) = 0;
    // The cover that announces an interstitial.
    virtual void ShowLoadingCover(bool shown) = 0;
    // Pixels per layout unit across the screen, and the screen's aspect
    // (width / height), as they are now.
    virtual float UiScale() const = 0;
    virtual float ScreenAspect() const = 0;
    // Dots per inch of the screen.
    virtual float Dpi() const = 0;
};
