#pragma once
// Asks the player to rate the app and rewards rating with the exclusive
// rating background:
//   - every seventh new deal until the player has rated (the 1st, 8th, 15th,
//     ... counted in RatingStat.GamePlayed), a store review is requested;
//   - tapping the locked rating background offers the "Rate Us" pop-up;
//   - once the player data is loaded, a player who has rated gets the
//     background, and the "Thanks for rating us" pop-up once.
// The stored setting "rewardrating" turns 1 once a review has been requested
// or the reward offered, and keeps the reward pop-up from coming back.
//
// The record is read from "/ratingStat.data" when the scene starts (a
// missing, damaged or other-version file gives the defaults) and written at
// every pause and at quit.

#include <functional>
#include <string>

#include "runtime/MonoSingleton.h"
#include "services/RatingLinks.h"
#include "services/RatingStat.h"

class RatingManager : public MonoSingleton<RatingManager> {
public:
    static constexpr const char* FileName = "/ratingStat.data";
    static constexpr const char* RewardKey = "rewardrating";
    static constexpr int DealsBetweenRequests = 7;
    static constexpr const char* RateText = "Let's help us improved and get new exclusive background now";
    static constexpr const char* ThanksText = "Thanks for rating us. Here's our gift for you!";

    std::string filePath;
    RatingStat ratingStat;
    bool doneInit = false;

    // Given by the app before the scene starts, and kept by it while the manager lives.
    void SetLinks(RatingLinks& links) { links_ = &links; }

    // After every new deal: true when it requested a store review (the deal
    // then offers nothing else).
    bool ShowPopup();
    // The "Rate Us" pop-up; yesAction runs after "Rate Now".
    void ShowRatePopup(std::function<void()> yesAction);
    // Once the player data is loaded: the reward of a player who has rated.
    void PreCheckRewardRating();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Save(); }

private:
    // Starts the store's review flow and unlocks the rating background; with
    // applyReward ("Rate Now") the player asked, and the background is chosen.
    void CallReviewGame(bool applyReward);
    void UnlockRatingBg(bool apply);
    void ClosePopUp();
    Routine RewardCheck();
    void Save() const;

    RatingLinks* links_ = nullptr;
};
