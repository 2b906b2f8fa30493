#pragma once
// What the theme manager asks of the rest of the game, handed to it by
// reference before it starts (the app adapts the screen manager, the ads
// manager and the rating manager to it): sound, the pop-up dialog, the
// rewarded advertisement and the rating pop-up, and the names the scripts
// press buttons by. A manager started without it is a wiring fault.

#include <functional>
#include <string>

class SceneObject;

class ThemesLinks {
public:
    virtual ~ThemesLinks() = default;

    virtual void PlaySound(const std::string& name) = 0;
    // One-button dialog: text, title, button caption (the button closes it).
    virtual void ShowAlert(const std::string& text, const std::string& title, const std::string& yes) = 0;
    // Two-button dialog: text, title, confirm caption, cancel caption (cancel closes it), confirm action.
    virtual void ShowConfirm(const std::string& text, const std::string& title, const std::string& yes,
                             const std::string& no, std::function<void()> confirm) = 0;
    // Hides the dialog at once, without its fade.
    virtual void HideDialog() = 0;
    // A rewarded video: exactly one of the three outcomes is called, now or later.
    virtual void ShowRewardedVideo(std::function<void()> reward, std::function<void()> error,
                                   std::function<void()> noReward) = 0;
    // The rating pop-up; accepted is called when the player goes to rate.
    // False when there is no rating pop-up to show.
    virtual bool ShowRatePopup(std::function<void()> accepted) = 0;
    virtual void RegisterButton(const std::string& name, SceneObject* button) = 0;
};
