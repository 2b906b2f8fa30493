#include "services/RatingManager.h"

#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "services/ReviewGame.h"
#include "services/ServiceRecordFile.h"
#include "services/TrackingLog.h"

void RatingManager::Start() {
    filePath = Paths::DataFolder() + FileName;
    ServiceRecordFile(filePath).Load(ratingStat);
    doneInit = true;
}

void RatingManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void RatingManager::Save() const {
    if (doneInit) ServiceRecordFile(filePath).Save(ratingStat);
}

bool RatingManager::ShowPopup() {
    if (ratingStat.isRated) return false;
    ratingStat.GamePlayed += 1;
    if ((ratingStat.GamePlayed - 1) % DealsBetweenRequests != 0) return false;
    CallReviewGame(false);
    return true;
}

void RatingManager::CallReviewGame(bool applyReward) {
    if (links.leavingForStore) links.leavingForStore();
    ReviewGame::Instance().CallReviewGame(applyReward);
    SettingsStore::Shared().SetInt(RewardKey, 1);
    UnlockRatingBg(applyReward);
}

void RatingManager::ShowRatePopup(std::function<void()> yesAction) {
    if (!links.showPopUp) return;
    Handle<RatingManager> self(this);
    auto rateNow = [self, yesAction] {
        if (!self) return;
        RatingManager& rating = *self.Get();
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
    links.showPopUp(RateText, "Rate Us", rateNow, later, "Rate Now", "Later");
}

void RatingManager::PreCheckRewardRating() { StartRoutine(RewardCheck()); }

Routine RatingManager::RewardCheck() {
    co_await NextFrame();
    auto loaded = [this] { return doneInit; };
    co_await Until(loaded);
    if (!ratingStat.isRated) co_return;
    UnlockRatingBg(false);
    SettingsStore& store = SettingsStore::Shared();
    if (store.GetInt(RewardKey, 0) != 0 || !links.showPopUp) co_return;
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
    links.showPopUp(ThanksText, "Notification", use, later, "Use", "Later");
}

void RatingManager::UnlockRatingBg(bool apply) {
    if (links.unlockRatingBg) links.unlockRatingBg(apply);
}

void RatingManager::ClosePopUp() {
    if (links.closePopUp) links.closePopUp();
}
