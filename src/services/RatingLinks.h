#pragma once
// What the rating manager asks of the rest of the game, handed to it by
// reference before it starts (the app adapts the screens' rating pop-up, the
// theme manager and the ads manager to it). A manager started without it is
// a wiring fault.

#include <functional>
#include <string>

class RatingLinks {
public:
    virtual ~RatingLinks() = default;

    // The two-button pop-up (RateUsPopUp): text, title, the two actions and their captions.
    virtual void ShowPopUp(const std::string& text, const std::string& title, std::function<void()> yes,
                           std::function<void()> no, const std::string& yesText, const std::string& noText) = 0;
    virtual void ClosePopUp() = 0;
    // The themes screen's rating background: unlocked, and with apply also chosen.
    virtual void UnlockRatingBg(bool apply) = 0;
    // Tells the ads manager that the coming pause leaves for the store page.
    virtual void LeavingForStore() = 0;
};
