#pragma once
// The rating pop-ups ("Rate Us", "Notification" with the rating reward):
// two buttons, each running only the action it was last given. They show in
// the screen manager's pop-up dialog, so the back key, the dump and the
// script names ("popup-yes", "popup-no") are the dialog's.

#include <functional>
#include <string>

#include "engine/core/Component.h"

class UIManager;

class RateUsPopUp : public Component {
public:
    UIManager* ui = nullptr;

    void ShowPopUp(const std::string& text, const std::string& title, std::function<void()> actionYes,
                   std::function<void()> actionNo, const std::string& yesText, const std::string& noText);
    // Plays the dialog's hide animation.
    void ClosePopUp();
};
