/*
 * Turns the theme manager's requests into calls on the screen, ads and rating managers. Answers
 * come back through the callbacks, which are moved along and not kept here.
 */
#include "app/ThemesLink.h"

#include "engine/core/SceneObject.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "services/RatingManager.h"

void ThemesLink::PlaySound(const std::string& name) { ui_.PlaySound(name); }

void ThemesLink::ShowAlert(const std::string& text, const std::string& title, const std::string& yes) {
    // The buttons' callbacks capture this pointer instead of the link, so they depend only on the
    // screen manager still being there.
    UIManager* ui = &ui_;
    ui_.ShowPopUp(text, title, [ui] { ui->DoNoThing(); }, yes);
}

void ThemesLink::ShowConfirm(const std::string& text, const std::string& title, const std::string& yes,
                             const std::string& no, std::function<void()> confirm) {
    UIManager* ui = &ui_;
    ui_.ShowPopUp(text, title, std::move(confirm), [ui] { ui->DoNoThing(); }, yes, no);
}

void ThemesLink::HideDialog() {
    // Does nothing when the pop-up screen does not exist.
    if (SceneObject* dialog = ui_.Screen(GameScreen::PopUp)) dialog->SetActive(false);
}

void ThemesLink::ShowRewardedVideo(std::function<void()> reward, std::function<void()> error,
                                   std::function<void()> noReward) {
    ads_.ShowRewardedVideo(std::move(reward), std::move(error), std::move(noReward));
}

bool ThemesLink::ShowRatePopup(std::function<void()> accepted) {
    rating_.ShowRatePopup(std::move(accepted));
    // True does not mean the player accepted; only the callback can tell that.
    return true;
}

void ThemesLink::RegisterButton(const std::string& name, SceneObject* button) { ui_.RegisterButton(name, button); }
