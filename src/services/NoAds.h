#pragma once
// The ads backend that never fills: every load fails (on the next scheduler
// pass) with the message "no adverts", banners take no room. Chosen with
// `--ads none` or the stored setting "AdsBackend" = "none".

#include "services/AdsSdk.h"

class NoAds : public AdsSdk {
public:
    static constexpr const char* NoFillMessage = "no adverts";

    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size) override;
    std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) override;
};
