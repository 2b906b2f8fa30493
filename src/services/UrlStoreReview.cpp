/*
 * Answers review requests with a lazily read store page and opens that page on launch, reporting
 * each result through Async::Call.
 */
#include "services/UrlStoreReview.h"

#include "engine/core/UrlOpener.h"
#include "services/Async.h"

const std::string& UrlStoreReview::Page() {
    // The source is asked once; an empty answer is kept too. No source means an empty page, which
    // becomes NoStorePage.
    if (!storePage_) storePage_ = storePageSource_ ? storePageSource_() : std::string();
    return *storePage_;
}

void UrlStoreReview::RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) {
    const std::string& page = Page();
    const ReviewError error = page.empty() ? ReviewError::NoStorePage : ReviewError::None;
    ReviewInfo info{page};
    Async::Call([done, error, info] {
        if (done) done(error, info);
    });
}

void UrlStoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) {
    // A flow the player did not ask for counts as a success.
    const bool opened = !info.askedByPlayer || (opener_ && !info.address.empty() && opener_->OpenURL(info.address));
    const ReviewError error = opened ? ReviewError::None : ReviewError::CannotOpen;
    Async::Call([done, error] {
        if (done) done(error);
    });
}
