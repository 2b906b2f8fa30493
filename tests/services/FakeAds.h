#pragma once
// An ads SDK for tests: loads answer on the next scheduler pass, filling as
// `fills` says; a shown full-screen ad stays open until the test closes it.
// Every ad made is kept so a test can count loads and reach the open one.

#include <map>
#include <memory>
#include <vector>

#include "services/AdsSdk.h"
#include "services/Async.h"

class FakeAds;

class FakeAd : public BannerAd, public FullScreenAd {
public:
    enum class Kind { Banner, Interstitial, Rewarded };

    FakeAd(FakeAds& sdk, Kind kind);
    ~FakeAd() override;

    AdEvents& Events() { return kind == Kind::Banner ? BannerAd::events : FullScreenAd::events; }

    void Load() override;
    bool IsLoaded() const override { return loaded && !shown; }
    void Show() override;
    float HeightInPixels() const override;

    // The player closes it; a rewarded video watched to the end earns first.
    void Close(bool watchedToTheEnd) {
        if (watchedToTheEnd && Events().rewardEarned) Events().rewardEarned();
        if (Events().closed) Events().closed();
    }

    const Kind kind;
    BannerSize size = BannerSize::Standard;
    bool loaded = false;
    bool shown = false;

private:
    FakeAds& sdk_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class FakeAds : public AdsSdk {
public:
    bool fills = true;
    float bannerHeight = 150;
    // Per kind: ads made, loads asked, full-screen shows.
    std::map<FakeAd::Kind, int> made, loads, shows;
    std::vector<FakeAd*> live;

    // The newest ad of that kind that still exists, else null.
    FakeAd* Current(FakeAd::Kind kind) const {
        for (auto it = live.rbegin(); it != live.rend(); ++it)
            if ((*it)->kind == kind) return *it;
        return nullptr;
    }

    std::unique_ptr<BannerAd> CreateBanner(const std::string&, BannerSize size) override {
        auto ad = std::make_unique<FakeAd>(*this, FakeAd::Kind::Banner);
        ad->size = size;
        return ad;
    }
    std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string&) override {
        return std::make_unique<FakeAd>(*this, FakeAd::Kind::Interstitial);
    }
    std::unique_ptr<FullScreenAd> CreateRewarded(const std::string&) override {
        return std::make_unique<FakeAd>(*this, FakeAd::Kind::Rewarded);
    }
};

inline FakeAd::FakeAd(FakeAds& sdk, Kind kind) : kind(kind), sdk_(sdk) {
    ++sdk_.made[kind];
    sdk_.live.push_back(this);
}

inline FakeAd::~FakeAd() { std::erase(sdk_.live, this); }

inline void FakeAd::Load() {
    ++sdk_.loads[kind];
    std::weak_ptr<bool> watch = alive_;
    const bool fills = sdk_.fills;
    Async::Call([this, watch, fills] {
        if (!watch.lock()) return;
        loaded = fills;
        if (fills && Events().loaded) Events().loaded();
        if (!fills && Events().failedToLoad) Events().failedToLoad("no fill");
    });
}

inline void FakeAd::Show() {
    if (kind == Kind::Banner) return;
    ++sdk_.shows[kind];
    shown = true;
    if (Events().opening) Events().opening();
}

inline float FakeAd::HeightInPixels() const { return sdk_.bannerHeight; }
