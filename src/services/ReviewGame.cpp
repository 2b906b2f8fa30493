#include "services/ReviewGame.h"

#include "engine/core/Log.h"

namespace {
// One step's answer, filled by the store when it completes; shared so that
// an answer coming after the routine has ended touches nothing freed.
struct StepAnswer {
    std::optional<ReviewError> error;
    ReviewInfo info;
};
}  // namespace

void ReviewGame::CallReviewGame(bool byPlayer) {
    if (isReview) return;
    isReview = true;
    StartRoutine(Review(byPlayer));
}

Routine ReviewGame::Review(bool byPlayer) {
    Log::Info("ReviewGame RequestReview");
    co_await Seconds(RequestDelay);
    if (!reviewManager) co_return;
    auto answer = std::make_shared<StepAnswer>();
    auto answered = [answer] { return answer->error.has_value(); };
    reviewManager->RequestReviewFlow([answer](ReviewError error, ReviewInfo info) {
        answer->info = std::move(info);
        answer->error = error;
    });
    co_await Until(answered);
    if (*answer->error != ReviewError::None) co_return;

    reviewInfo_ = answer->info;
    reviewInfo_->askedByPlayer = byPlayer;
    answer->error.reset();
    reviewManager->LaunchReviewFlow(*reviewInfo_, [answer](ReviewError error) { answer->error = error; });
    co_await Until(answered);
    reviewInfo_.reset();
    if (*answer->error != ReviewError::None) co_return;
    co_await Seconds(CoolDown);
    isReview = false;
}
