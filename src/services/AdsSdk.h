#pragma once
// What the game needs of an ads network: a bottom banner in a standard or an
// adaptive (full-width) size, interstitials and rewarded videos. Every event
// of the objects it makes arrives on the frame loop. Backends: the house
// network (screens/HouseAds, the default) and NoAds.

#include <memory>
#include <string>

#include "services/BannerAd.h"
#include "services/FullScreenAd.h"

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) = 0;
};
