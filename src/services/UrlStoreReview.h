#pragma once
// The store review on a platform without an in-app review: the request
// answers with the store or project page of the service configuration (an
// error when there is none), the launch opens it through the platform's
// UrlOpener when the player asked for it ("Rate Now"). A flow the game
// started on its own opens nothing, as an in-app review that decides not to
// show: a browser window or tab would take the player away from the game
// unasked (and a page's pop-up blocker would refuse it). Each answer arrives
// at the next scheduler pass.

#include "services/StoreReview.h"

class UrlOpener;

class UrlStoreReview : public StoreReview {
public:
    // opener may be null (nothing can be opened): every launch then fails.
    UrlStoreReview(std::string storePage, UrlOpener* opener) : storePage_(std::move(storePage)), opener_(opener) {}

    void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) override;

private:
    std::string storePage_;
    UrlOpener* opener_;
};
