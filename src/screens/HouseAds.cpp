/*
 * Implements the ads interface with locally drawn promotions: the network creates banner and
 * full-screen ad objects, which keep a reference to it for settings, fill answers and the next
 * promotion, so it must outlive them. Loads are answered through the scheduler, guarded by a token
 * that dies with the ad. A banner draws its strip once it is both loaded and shown, whichever
 * comes first; a full-screen ad must be loaded before Show. Both open a HouseAdPanel and dismiss
 * it when destroyed.
 */
#include "screens/HouseAds.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/EdgeAnchor.h"
#include "screens/ScreenArt.h"
#include "services/Async.h"

// Sections: 1. loading  2. banner  3. full-screen adverts  4. the network

namespace {
// --- 1. Loading ---------------------------------------------------------------------------

// Answers a load the network's load time later through the scheduler: answer
// runs with whether it filled, unless the ad (alive) is gone by then.
void AnswerLoad(HouseAds& network, const std::shared_ptr<bool>& alive, std::function<void(bool)> answer) {
    // Only the token's lifetime counts, not its value. Holding it weakly lets the ad die while a
    // load is pending, and the answer, which captures the ad's bare pointer, is then dropped.
    std::weak_ptr<bool> watch = alive;
    // Asked when the load starts, not when it is answered, so a change in the fill setting during
    // the wait does not affect this load.
    const bool fills = network.NextFills();
    Async::Call([watch, fills, answer] {
        if (watch.lock()) answer(fills);
    }, network.Settings().loadSeconds);
}

void Announce(const AdEvents& events, bool filled) {
    if (filled && events.loaded) events.loaded();
    if (!filled && events.failedToLoad) events.failedToLoad(HouseAds::NoFillMessage);
}

// --- 2. Banner ---------------------------------------------------------------------------

class HouseBanner : public BannerAd {
public:
    static constexpr float IconX = -470;  // layout units from the strip's centre
    static constexpr float TextWidth = 880;

    HouseBanner(HouseAds& network, BannerSize size) : network_(network) {
        const HouseAds::Setup& setup = network.Settings();
        const float width = setup.screenWidth ? setup.screenWidth() : 1080;
        // The width goes from pixels to dp for the height rule, and the result back to pixels. At
        // 1080 px and 480 dpi the width is 360 dp, so an adaptive banner is 360 / 6.4 = 56.25 dp,
        // or 168.75 px.
        height_ = HouseAds::BannerHeightDp(size, width * 160 / setup.dpi) * setup.dpi / 160;
    }
    ~HouseBanner() override {
        // The strip is a child of the canvas, not of this object, and its button captures this, so
        // it has to go with the banner.
        if (strip_) Destroy(strip_.Get());
        if (panel_) panel_->Dismiss();
    }

    void Load() override {
        AnswerLoad(network_, alive_, [this](bool filled) {
            // Stored before the events go out, so a handler that calls Show already finds the new
            // state.
            loaded_ = filled;
            Announce(events, filled);
            Draw();
        });
    }
    void Show() override { shown_ = true; Draw(); }
    float HeightInPixels() const override { return height_; }

private:
    // The strip appears once an advert has filled it and the banner is shown.
    void Draw() {
        // Load and Show both end here, so either order works. An existing strip is kept, which
        // means a reload neither stacks a second one nor changes the promotion shown.
        if (!shown_ || !loaded_ || strip_ || !network_.Settings().canvas) return;
        SceneObject* canvas = network_.Settings().canvas;
        const auto* fit = canvas->GetComponent<Canvas>();
        // Converts pixels to layout units; with no canvas component or no usable factor, one pixel
        // counts as one unit.
        const float units = height_ / (fit && fit->ScaleFactor() > 0 ? fit->ScaleFactor() : 1);
        const HousePromotion& promotion = network_.NextPromotion();
        ScreenArt art;
        Image* strip = art.Plain(canvas, "HouseBanner", {0, 0}, {1080, units}, {0.98f, 0.96f, 0.88f, 1});
        auto* anchor = strip->Object().AddComponent<EdgeAnchor>();
        // The anchor measures to the object's centre, so half the height puts the strip's lower
        // side on the screen edge.
        anchor->offset = units / 2;
        anchor->stretchWidth = true;
        // The icon at the left, the two lines of text starting just right of it.
        const float line = units / 2.6f;
        const float icon = units * 0.6f;
        // Labels are placed by their centre, hence half the text width. With units at 150 the icon
        // is 90 wide and ends at -425; textX is 39, so the text box begins at -401, 24 units after
        // the icon.
        const float textX = IconX + icon / 2 + 24 + TextWidth / 2;
        art.Icon(&strip->Object(), promotion.icon, {IconX, 0}, icon, UiPalette::ChoiceOn);
        art.Label(&strip->Object(), "title", promotion.title, {textX, line * 0.55f}, {TextWidth, line}, line * 0.8f,
                  UiPalette::Ink, true, TextAlignment::Left);
        art.Label(&strip->Object(), "text", promotion.text, {textX, -line * 0.6f}, {TextWidth, line}, line * 0.62f,
                  UiPalette::SoftInk, false, TextAlignment::Left);
        auto* button = strip->Object().AddComponent<Button>();
        button->SetTargetGraphic(strip);
        button->onClick.AddListener([this] { Open(); });
        if (network_.Settings().registerButton) network_.Settings().registerButton("ad-banner", &strip->Object());
        strip_ = Handle<SceneObject>(&strip->Object());
    }

    void Open() {
        // The handle reads as empty once the panel has been destroyed, so a tap is ignored only
        // while a promotion is open.
        if (panel_) return;
        if (events.opening) events.opening();
        HouseAdPanel::Setup setup;
        setup.canvas = network_.Settings().canvas;
        // Advances the rotation again, so the panel shows a later promotion than the one on the
        // strip.
        setup.promotion = network_.NextPromotion();
        setup.registerButton = network_.Settings().registerButton;
        // Looks up events.closed when the panel closes, so a handler set after opening is still
        // called.
        setup.closed = [this] {
            if (events.closed) events.closed();
        };
        panel_ = Handle<HouseAdPanel>(HouseAdPanel::Open(setup));
    }

    HouseAds& network_;
    float height_ = 0;
    bool shown_ = false;
    bool loaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Handle<SceneObject> strip_;
    Handle<HouseAdPanel> panel_;
};

// --- 3. Full-screen adverts ------------------------------------------------------------------

class HouseFullScreen : public FullScreenAd {
public:
    HouseFullScreen(HouseAds& network, float rewardSeconds) : network_(network), rewardSeconds_(rewardSeconds) {}
    ~HouseFullScreen() override {
        if (panel_) panel_->Dismiss();
    }

    void Load() override {
        AnswerLoad(network_, alive_, [this](bool filled) {
            loaded_ = filled;
            Announce(events, filled);
        });
    }
    // Load does not reset used_, so each ad object can be shown once; another showing needs a new
    // object.
    bool IsLoaded() const override { return loaded_ && !used_; }
    void Show() override {
        if (!IsLoaded()) {
            if (events.failedToShow) events.failedToShow("not loaded");
            return;
        }
        used_ = true;
        HouseAdPanel::Setup setup;
        setup.canvas = network_.Settings().canvas;
        setup.promotion = network_.NextPromotion();
        setup.rewardSeconds = rewardSeconds_;
        setup.registerButton = network_.Settings().registerButton;
        // The handlers are copied into the panel here, so they must be set before Show; later
        // changes do not reach it.
        setup.rewardEarned = events.rewardEarned;
        setup.closed = events.closed;
        panel_ = Handle<HouseAdPanel>(HouseAdPanel::Open(setup));
        // Reported after the panel exists, so a handler that destroys this ad can still dismiss it
        // through panel_.
        if (events.opening) events.opening();
    }

private:
    HouseAds& network_;
    float rewardSeconds_;
    bool used_ = false;
    bool loaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Handle<HouseAdPanel> panel_;
};
}  // namespace

// --- 4. The network -----------------------------------------------------------------------------

HouseAds::HouseAds(Setup setup)
    : setup_(std::move(setup)),
      promotions_{{"Daily Challenge", "A new deal every day: win it for a trophy!", "daily"},
                  {"Themes", "New tables, card backs and faces to unlock.", "themes"},
                  {"How to win", "Watch any deal played to its end.", "howtowin"}} {}

float HouseAds::BannerHeightDp(BannerSize size, float widthDp) {
    if (size == BannerSize::Standard) return StandardBannerDp;
    // The adaptive rule: 360 dp gives 56.25, while 300 dp would give about 47 and is raised to 50,
    // and 800 dp would give 125 and is cut to 90.
    return std::clamp(widthDp / 6.4f, 50.0f, 90.0f);
}

// The position is shared by the network's ads, so successive calls go 0, 1, 2, 0 across banners
// and panels alike. The returned reference stays valid because the list is filled only in the
// constructor.
const HousePromotion& HouseAds::NextPromotion() {
    const HousePromotion& promotion = promotions_[next_];
    next_ = (next_ + 1) % promotions_.size();
    return promotion;
}

std::unique_ptr<BannerAd> HouseAds::CreateBanner(const std::string&, BannerSize size) {
    return std::make_unique<HouseBanner>(*this, size);
}

std::unique_ptr<FullScreenAd> HouseAds::CreateInterstitial(const std::string&) {
    // Zero seconds is what makes the panel an interstitial, with no count and no reward.
    return std::make_unique<HouseFullScreen>(*this, 0.0f);
}

std::unique_ptr<FullScreenAd> HouseAds::CreateRewarded(const std::string&) {
    return std::make_unique<HouseFullScreen>(*this, setup_.videoSeconds);
}
