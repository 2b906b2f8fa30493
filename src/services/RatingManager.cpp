/*
 * Counts deals, requests store reviews and hands out the rating background, reaching the screens
 * only through links_. Start loads the record and sets doneInit, which both Save and the reward
 * routine depend on. The pop-up's answers come back later, so their callbacks hold a Handle and do
 * nothing once the manager is gone.
 */
#include "services/RatingManager.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "services/ReviewGame.h"
#include "services/ServiceRecordFile.h"
#include "services/TrackingLog.h"

void RatingManager::Start() {
    if (!links_) {
        Log::Error("RatingManager: no links wired; the rating prompts cannot start");
        assert(!"RatingManager started without its links");
        return;
    }
    filePath = Paths::DataFolder() + FileName;
    ServiceRecordFile(filePath).Load(ratingStat);
    doneInit = true;
}

void RatingManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void RatingManager::Save() const {
    // Before a successful Start the record holds only defaults, and writing them would replace the
    // stored one.
    if (doneInit) ServiceRecordFile(filePath).Save(ratingStat);
}

bool RatingManager::ShowPopup() {
    if (ratingStat.isRated) return false;
    ratingStat.GamePlayed += 1;
    // The count is raised first, so deal 1 gives 0 % 7 and asks, deal 2 gives 1 and does not, and
    // deal 8 gives 7 % 7 = 0 and asks again.
    if ((ratingStat.GamePlayed - 1) % DealsBetweenRequests != 0) return false;
    CallReviewGame(false);
    return true;
}

void RatingManager::CallReviewGame(bool applyReward) {
    // Told first, so the ads manager knows before the review flow can pause the game.
    links_->LeavingForStore();
    ReviewGame::Instance().CallReviewGame(applyReward);
    SettingsStore::Shared().SetInt(RewardKey, 1);
    UnlockRatingBg(applyReward);
}

void RatingManager::ShowRatePopup(std::function<void()> yesAction) {
    Handle<RatingManager> self(this);
    auto rateNow = [self, yesAction] {
        if (!self) return;
        RatingManager& rating = *self.Get();
        // Changed in memory only; the next pause or quit writes it to the file.
        rating.ratingStat.isRated = true;
        TrackingLog::Instance().SendEvent("click_rating");
        rating.CallReviewGame(true);
        rating.ClosePopUp();
        if (yesAction) yesAction();
    };
    auto later = [self] {
        if (!self) return;
        TrackingLog::Instance().SendEvent("cancel_rating");
        self->ClosePopUp();
    };
    links_->ShowPopUp(RateText, "Rate Us", rateNow, later, "Rate Now", "Later");
}

void RatingManager::PreCheckRewardRating() { StartRoutine(RewardCheck()); }

Routine RatingManager::RewardCheck() {
    co_await NextFrame();
    auto loaded = [this] { return doneInit; };
    // If Start stopped for want of links, doneInit stays false and the routine never reaches the
    // calls through links_ below.
    co_await Until(loaded);
    if (!ratingStat.isRated) co_return;
    UnlockRatingBg(false);
    SettingsStore& store = SettingsStore::Shared();
    if (store.GetInt(RewardKey, 0) != 0) co_return;
    // Marked before the pop-up shows, so a second check does not offer the gift again, whichever
    // button is pressed.
    store.SetInt(RewardKey, 1);
    Handle<RatingManager> self(this);
    auto use = [self] {
        if (!self) return;
        self->UnlockRatingBg(true);
        self->ClosePopUp();
    };
    auto later = [self] {
        if (self) self->ClosePopUp();
    };
    links_->ShowPopUp(ThanksText, "Notification", use, later, "Use", "Later");
}

void RatingManager::UnlockRatingBg(bool apply) {
    links_->UnlockRatingBg(apply);
}

void RatingManager::ClosePopUp() {
    links_->ClosePopUp();
}
