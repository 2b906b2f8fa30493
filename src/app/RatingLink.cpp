/*
 * Hands each rating request to the pop-up, the theme manager or the ads manager, keeping no state
 * of its own. The callbacks are moved on, and leaving for the store only sets a flag there.
 */
#include "app/RatingLink.h"

#include "screens/RateUsPopUp.h"
#include "services/AdsManager.h"
#include "themes/ThemesManager.h"

void RatingLink::ShowPopUp(const std::string& text, const std::string& title, std::function<void()> yes,
                           std::function<void()> no, const std::string& yesText, const std::string& noText) {
    popUp_.ShowPopUp(text, title, std::move(yes), std::move(no), yesText, noText);
}

void RatingLink::ClosePopUp() { popUp_.ClosePopUp(); }

void RatingLink::UnlockRatingBg(bool apply) { themes_.UnlockRatingBgReward(apply); }

void RatingLink::LeavingForStore() { ads_.isPauseByAd = true; }
