#pragma once
// What the game needs of the store's in-app review: request a review flow,
// then launch it with the information the request returned. Both steps are
// asynchronous and complete on the frame loop with an error code
// (ReviewError::None on success). Backend: UrlStoreReview.

#include <functional>
#include <string>

enum class ReviewError { None = 0, NoStorePage = 1, CannotOpen = 2 };

// What a successful request hands to the launch; the flow adds whether the
// player asked for it (an in-app review may show nothing when it did not).
struct ReviewInfo {
    std::string address;
    bool askedByPlayer = false;
};

class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) = 0;
};
