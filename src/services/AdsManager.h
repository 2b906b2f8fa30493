#pragma once
// Advertising through an ads SDK (AdsSdk): a banner under the footer, an
// interstitial between games and on return to the foreground, and rewarded
// videos that the themes screen offers for unlocking a background.
//
// Interstitials between games follow the stored "ad_game_played" counter,
// which PlayGame advances at the end of every game through 0, 1, ..., 10, 1,
// 2, ..., 10, 1, ...: one is attempted at the next deal whenever the value is
// even, outside the cool-down (interCountDown, seconds, set from the remote
// "interstitial_interval" each time one shows). Failed loads are retried
// through the scheduler 15 s later: the banner twice, the interstitial and
// the rewarded video once per run; after that only a show attempt loads
// again. Every step is reported as an analytics event. Start also starts the
// remote configuration's fetch.
//
// A screen that changes shape (a phone turned, a window resized) gets a new
// banner of the size that fits it.
//
// isPauseByAd marks the coming pause and resume as caused by an ad, by the
// rating prompt or by the more-games link, so that the return shows no
// interstitial.
//
// Sections (AdsManager.cpp): 1. start and frames  2. banner  3. interstitial
// 4. rewarded video  5. reports

#include <functional>
#include <memory>
#include <string>

#include "runtime/MonoSingleton.h"
#include "services/AdsLinks.h"
#include "services/AdsSdk.h"

class AdsManager : public MonoSingleton<AdsManager> {
public:
    static constexpr const char* GamePlayedKey = "ad_game_played";
    static constexpr int LastCountedGame = 10;
    static constexpr int BannerRetries = 2;
    static constexpr float RetrySeconds = 15;
    static constexpr float InterstitialShowDelay = 0.6f;
    static constexpr float InterstitialReloadDelay = 0.5f;
    static constexpr float ResumeDelay = 0.1f;
    static constexpr float VideoReportDelay = 0.1f;
    // Screens narrower than this (width / height) get the adaptive banner.
    static constexpr float AdaptiveBannerAspect = 0.625f;

    // Set by the app before the scene starts; it outlives the ads it made.
    std::shared_ptr<AdsSdk> sdk;
    std::string Android_Banner = "house-banner";
    std::string Android_Interstitial = "house-interstitial";
    std::string Android_Video = "house-rewarded";

    float adsize = 0;         // layout units reserved for the banner
    float bannerPadding = 0;  // pixels
    float bannerscale = 1;    // pixels per layout unit
    bool isPauseByAd = false;
    float interCountDown = 0;
    bool isReward = false;

    // Given by the app before the scene starts, and kept by it while the manager lives.
    void SetLinks(AdsLinks& links) { links_ = &links; }

    // --- Calls from the game
    void ShowInterstitial();
    void PlayGame();
    void ShowRewardedVideo(std::function<void()> reward, std::function<void()> error,
                           std::function<void()> noReward);
    void ButtonUp();
    void ButtonDown();

    // --- What a test or the dump sees
    // "interstitial", "rewarded" or "banner" while that ad is open, else "".
    const std::string& AdShowing() const { return showing_; }
    BannerAd* Banner() const { return bannerView.get(); }
    BannerSize BannerKind() const { return bannerSize_; }
    bool BannerLoaded() const { return bannerLoaded_; }
    bool InterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
    bool VideoLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
    int bannerRetry = 0;
    int interRetry = 0;
    int videoRetry = 0;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void initBanner();
    // The banner is made again when the screen's shape or the UI scale changed since.
    void RefitBanner();
    Routine RequestBannerWhenBooted();
    void OnBannerFailed();
    void loadInterstitial();
    void OnInterstitialFailed();
    void OnInterstitialClosed();
    void ShowInterstitialNow();
    void initVideo();
    void OnVideoFailed(const std::string& message);
    void OnVideoClosed();
    int InterstitialInterval() const;
    void Report(const std::string& evt, const char* reward) const;
    void Report(const std::string& evt, const char* reward, const char* key, double since) const;
    // Runs action `delay` seconds later on the scheduler, unless this manager is gone by then.
    void Later(float delay, void (AdsManager::*action)());

    AdsLinks* links_ = nullptr;
    std::unique_ptr<BannerAd> bannerView;
    std::unique_ptr<FullScreenAd> interstitial;
    std::unique_ptr<FullScreenAd> rewardedAd;
    std::function<void()> RewardCallback, NoRewardCallback, Errorcallback;
    BannerSize bannerSize_ = BannerSize::Standard;
    float bannerAspect_ = 0;  // the screen's aspect when the banner was made
    bool bannerLoaded_ = false;
    std::string showing_;
    RoutineHandle bannerRequest_;
    // Real seconds since start at each step.
    double banner_DownloadTime = 0, banner_ShowTime = 0;
    double interstitial_DownloadTime = 0, interstitial_ShowTime = 0;
    double videoAd_DownloadTime = 0, videoAd_ShowTime = 0;
};
