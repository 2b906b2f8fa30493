#pragma once
// The theme manager's links (ThemesLinks) over the screen manager (sound,
// the pop-up dialog, the script names of the buttons), the ads manager (the
// rewarded video) and the rating manager (the "Rate Us" pop-up).

#include "themes/ThemesLinks.h"

class AdsManager;
class RatingManager;
class UIManager;

class ThemesLink : public ThemesLinks {
public:
    ThemesLink(UIManager& ui, AdsManager& ads, RatingManager& rating) : ui_(ui), ads_(ads), rating_(rating) {}

    void PlaySound(const std::string& name) override;
    void ShowAlert(const std::string& text, const std::string& title, const std::string& yes) override;
    void ShowConfirm(const std::string& text, const std::string& title, const std::string& yes, const std::string& no,
                     std::function<void()> confirm) override;
    void HideDialog() override;
    void ShowRewardedVideo(std::function<void()> reward, std::function<void()> error,
                           std::function<void()> noReward) override;
    bool ShowRatePopup(std::function<void()> accepted) override;
    void RegisterButton(const std::string& name, SceneObject* button) override;

private:
    UIManager& ui_;
    AdsManager& ads_;
    RatingManager& rating_;
};
