#pragma once
// The store review on a platform without an in-app review: the request
// answers with the store or project page of the service configuration (an
// error when there is none), the launch opens it through the platform's
// UrlOpener when the player asked for it ("Rate Now"). A flow the game
// started on its own opens nothing, as an in-app review that decides not to
// show: a browser window or tab would take the player away from the game
// unasked (and a page's pop-up blocker would refuse it). Each answer arrives
// at the next scheduler pass.

#include <optional>

#include "services/StoreReview.h"

class UrlOpener;

class UrlStoreReview : public StoreReview {
public:
    // The store page, asked for when the first flow is requested: reading it
    // from the enciphered service configuration takes a key derivation that
    // boot need not wait for.
    using StorePage = std::function<std::string()>;

    // opener may be null (nothing can be opened): every launch then fails.
    UrlStoreReview(StorePage storePage, UrlOpener* opener) : storePageSource_(std::move(storePage)), opener_(opener) {}
    UrlStoreReview(std::string storePage, UrlOpener* opener) : storePage_(std::move(storePage)), opener_(opener) {}

    void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) override;

private:
    const std::string& Page();

    StorePage storePageSource_;
    std::optional<std::string> storePage_;
    UrlOpener* opener_;
};
