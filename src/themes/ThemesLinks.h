#pragma once
// What the theme manager asks of the rest of the game: sound, the pop-up
// dialog, the rewarded advertisement and the rating pop-up, and the names the
// scripts press buttons by. Unset links do nothing, except that a missing
// advertisement or rating service answers as a failed attempt.

#include <functional>
#include <string>

class SceneObject;

struct ThemesLinks {
    std::function<void(const std::string& name)> playSound;
    // One-button dialog: text, title, button caption (the button closes it).
    std::function<void(const std::string&, const std::string&, const std::string&)> showAlert;
    // Two-button dialog: text, title, confirm caption, cancel caption (cancel closes it), confirm action.
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                       std::function<void()>)>
        showConfirm;
    // Hides the dialog at once, without its fade.
    std::function<void()> hideDialog;
    // A rewarded video: exactly one of the three outcomes is called later.
    std::function<void(std::function<void()> reward, std::function<void()> error, std::function<void()> noReward)>
        showRewardedVideo;
    // The rating pop-up; accepted is called when the player goes to rate.
    std::function<void(std::function<void()> accepted)> showRatePopup;
    std::function<void(const std::string& name, SceneObject* button)> registerButton;
};
