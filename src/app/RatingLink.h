#pragma once
// The rating manager's links (RatingLinks) over the screens' rating pop-up,
// the theme manager (the rating background) and the ads manager (the pause
// that leaves for the store page is not an advert's return).

#include "services/RatingLinks.h"

class AdsManager;
class RateUsPopUp;
class ThemesManager;

class RatingLink : public RatingLinks {
public:
    RatingLink(RateUsPopUp& popUp, ThemesManager& themes, AdsManager& ads)
        : popUp_(popUp), themes_(themes), ads_(ads) {}

    void ShowPopUp(const std::string& text, const std::string& title, std::function<void()> yes,
                   std::function<void()> no, const std::string& yesText, const std::string& noText) override;
    void ClosePopUp() override;
    void UnlockRatingBg(bool apply) override;
    void LeavingForStore() override;

private:
    RateUsPopUp& popUp_;
    ThemesManager& themes_;
    AdsManager& ads_;
};
