#pragma once
// The store review on a platform without an in-app review: the request
// answers with the store or project page of the service configuration (an
// error when there is none), the launch opens it through the platform's
// UrlOpener. Each answer arrives at the next scheduler pass.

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
