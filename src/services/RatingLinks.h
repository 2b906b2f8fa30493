#pragma once
// What the rating manager asks of the rest of the game, wired by the app.
// Unset links do nothing.

#include <functional>
#include <string>

struct RatingLinks {
    // The two-button pop-up (RateUsPopUp): text, title, the two actions and their captions.
    std::function<void(const std::string&, const std::string&, std::function<void()>, std::function<void()>,
                       const std::string&, const std::string&)>
        showPopUp;
    std::function<void()> closePopUp;
    // The themes screen's rating background: unlocked, and with apply also chosen.
    std::function<void(bool apply)> unlockRatingBg;
    // Tells the ads manager that the coming pause leaves for the store page.
    std::function<void()> leavingForStore;
};
