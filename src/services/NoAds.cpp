/*
 * Hands out placeholder ads whose loads end in a deferred failure, so callers go through their
 * usual no-fill path. Both ad classes share FailLater and differ only in the interface they fill.
 */
#include "services/NoAds.h"

#include "services/Async.h"

namespace {
// Reports the failed load on the next pass, unless the ad is gone by then.
void FailLater(const AdEvents& events, const std::shared_ptr<bool>& alive) {
    // Only a weak reference is held: the ad owns the sole shared one, so destroying the ad expires
    // it and silences the report.
    std::weak_ptr<bool> watch = alive;
    // Copied now, so the deferred call never touches the ad itself.
    auto failed = events.failedToLoad;
    Async::Call([watch, failed] {
        if (watch.lock() && failed) failed(NoAds::NoFillMessage);
    });
}

class EmptyBanner : public BannerAd {
public:
    void Load() override { FailLater(events, alive_); }
    void Show() override {}
    float HeightInPixels() const override { return 0; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class EmptyFullScreenAd : public FullScreenAd {
public:
    void Load() override { FailLater(events, alive_); }
    bool IsLoaded() const override { return false; }
    void Show() override {}

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
}  // namespace

std::unique_ptr<BannerAd> NoAds::CreateBanner(const std::string&, BannerSize) {
    return std::make_unique<EmptyBanner>();
}

std::unique_ptr<FullScreenAd> NoAds::CreateInterstitial(const std::string&) {
    return std::make_unique<EmptyFullScreenAd>();
}

std::unique_ptr<FullScreenAd> NoAds::CreateRewarded(const std::string&) {
    return std::make_unique<EmptyFullScreenAd>();
}
