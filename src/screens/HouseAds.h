#pragma once
// The house ads network: the game's own promotions (the daily challenge, the
// themes, the demonstration) drawn as our own panels. The banner is a strip
// at the bottom of the screen that opens a promotion when touched;
// interstitials and rewarded videos are HouseAdPanels. A load answers
// `loadSeconds` later; whether it fills is asked of `fills`, so a run can
// make the network fail and reach every retry path.
//
// Banner heights follow the phone ads convention in density-independent
// pixels (dp = px * 160 / dpi): 50 for the standard banner, the screen's
// width / 6.4 kept within 50..90 for the adaptive one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/HouseAdPanel.h"
#include "services/AdsSdk.h"

class HouseAds : public AdsSdk {
public:
    static constexpr const char* NoFillMessage = "no fill";
    static constexpr float StandardBannerDp = 50;

    struct Setup {
        SceneObject* canvas = nullptr;  // where the adverts are drawn
        std::function<bool()> fills;    // unset: every load fills
        std::function<void(const std::string& name, SceneObject* button)> registerButton;
        // Screen width in pixels and dots per inch, asked when a banner is made.
        std::function<float()> screenWidth;
        float dpi = 160;
        float loadSeconds = 0.5f;
        float videoSeconds = 5;
    };

    explicit HouseAds(Setup setup);

    static float BannerHeightDp(BannerSize size, float widthDp);
    const std::vector<HousePromotion>& Promotions() const { return promotions_; }

    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size) override;
    std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) override;

    // What the ad objects share: the set-up, the fill answers and the next promotion.
    const Setup& Settings() const { return setup_; }
    bool NextFills() const { return !setup_.fills || setup_.fills(); }
    const HousePromotion& NextPromotion();

private:
    Setup setup_;
    std::vector<HousePromotion> promotions_;
    size_t next_ = 0;
};
