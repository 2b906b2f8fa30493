/*
 * Loads, shows and reports a banner, an interstitial and a rewarded video. Start needs the links
 * and the SDK and sets all three going; after that each ad's events drive it, with a failed load
 * retried after a delay and a closed full-screen ad replaced by a newly created one. PlayGame
 * keeps the stored game count that decides when ShowInterstitial may act, and Update runs down the
 * pause between interstitials. The kinds share showing_, which names the ad now open, and
 * isPauseByAd, which keeps the return from an ad from bringing up another.
 */
#include "services/AdsManager.h"

#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "services/Async.h"
#include "services/RemoteConfig.h"
#include "services/TrackingLog.h"

namespace {
constexpr const char* NoReward = "none";
constexpr const char* BackgroundReward = "background";

// Even counts from 2 up to LastCountedGame are due. PlayGame wraps to 1 past that limit, so the
// game after a wrap counts 2 and is due again.
bool IsDueGame(int played) { return played >= 2 && played <= AdsManager::LastCountedGame && played % 2 == 0; }

double Now() { return Time::RealTimeSinceStart(); }
}  // namespace

// --- 1. Start and frames -----------------------------------------------------------------------

void AdsManager::Start() {
    if (!links_) {
        Log::Error("AdsManager: no links wired; no adverts this run");
        assert(!"AdsManager started without its links");
        return;
    }
    // Ten units of 1/160 inch, in pixels: 20 on a 320 dpi screen.
    bannerPadding = links_->Dpi() / 160 * 10;
    isPauseByAd = false;
    if (!sdk) {
        Log::Warning("AdsManager: no ads SDK; no adverts this run");
        return;
    }
    initBanner();
    loadInterstitial();
    initVideo();
    RemoteConfig::Instance().FetchDataAsync(nullptr);
}

void AdsManager::Update() {
    if (interCountDown >= 0) interCountDown -= Time::DeltaTime();
    RefitBanner();
}

void AdsManager::OnApplicationPause(bool paused) {
    // Past this line the app is coming back to the front. The flag is used up by one return, so
    // the next one, not caused by an ad, may show an interstitial. This way in skips the IsDueGame
    // test but still respects the countdown.
    if (paused || !sdk || !links_->DoneBooting()) return;
    if (isPauseByAd) {
        isPauseByAd = false;
        return;
    }
    Handle<AdsManager> self(this);
    Async::Call([self] {
        if (self && self->InterstitialLoaded() && self->interCountDown <= 0) self->ShowInterstitialNow();
    }, ResumeDelay);
}

// The handle is tested when the delay is up, so an action is dropped if the manager has gone by
// then.
void AdsManager::Later(float delay, void (AdsManager::*action)()) {
    Handle<AdsManager> self(this);
    Async::Call([self, action] {
        if (self) (self.Get()->*action)();
    }, delay);
}

// --- 2. Banner -------------------------------------------------------------------------------

void AdsManager::initBanner() {
    bannerView.reset();
    bannerLoaded_ = false;
    bannerscale = links_->UiScale();
    // ButtonUp divides by this scale, so a screen that reports none yet must not leave 0 here.
    if (bannerscale <= 0) bannerscale = 1;
    bannerAspect_ = links_->ScreenAspect();
    bannerSize_ = bannerAspect_ < AdaptiveBannerAspect ? BannerSize::Adaptive : BannerSize::Standard;
    bannerView = sdk->CreateBanner(Android_Banner, bannerSize_);
    ButtonUp();
    AdEvents& events = bannerView->events;
    events.loaded = [this] {
        bannerLoaded_ = true;
        Report("ads_banner_fill", NoReward, "ad_download", banner_DownloadTime);
        banner_ShowTime = Now();
    };
    events.failedToLoad = [this](const std::string&) { OnBannerFailed(); };
    events.opening = [this] {
        isPauseByAd = true;
        showing_ = "banner";
        Report("ads_banner_show", NoReward);
    };
    events.closed = [this] {
        showing_.clear();
        Report("ads_banner_close", NoReward, "ad_duration", banner_ShowTime);
    };
    // A refit or retry can come while the previous routine still waits for booting; without the
    // stop, both would go on to load the new banner.
    StopRoutine(bannerRequest_);
    bannerRequest_ = StartRoutine(RequestBannerWhenBooted());
}

Routine AdsManager::RequestBannerWhenBooted() {
    auto booted = [this] { return links_->DoneBooting(); };
    co_await Until(booted);
    banner_DownloadTime = Now();
    Report("ads_banner_request", NoReward);
    if (bannerView) bannerView->Load();
}

void AdsManager::RefitBanner() {
    if (!bannerView || showing_ == "banner") return;  // not while its content is open
    const float aspect = links_->ScreenAspect();
    const float scale = links_->UiScale();
    if (std::abs(aspect - bannerAspect_) > 1e-3f || (scale > 0 && std::abs(scale - bannerscale) > 1e-3f))
        initBanner();
}

// The retry count is not lowered by a successful load, so BannerRetries limits the failures
// answered over the manager's life, not those in a row. Rebuilds by RefitBanner do not use it up.
void AdsManager::OnBannerFailed() {
    Report("ads_banner_load_failed", NoReward, "ad_download", banner_DownloadTime);
    if (bannerRetry >= BannerRetries) return;
    ++bannerRetry;
    Later(RetrySeconds, &AdsManager::initBanner);
}

// Converts the banner's pixels to layout units: a height of 100 with padding 20 at scale 2 lifts
// the controls by 60. initBanner calls this before the load, so the space is reserved before any
// advert arrives.
void AdsManager::ButtonUp() {
    const float height = bannerView ? bannerView->HeightInPixels() : 0;
    // A network that can never fill reports no height and reserves nothing.
    adsize = height > 0 ? (height + bannerPadding) / bannerscale : 0;
    links_->LiftControls(adsize);
    if (bannerView) bannerView->Show();
}

void AdsManager::ButtonDown() {
    adsize = 0;
    links_->LiftControls(0);
}

// --- 3. Interstitial ----------------------------------------------------------------------------

void AdsManager::loadInterstitial() {
    interstitial = sdk->CreateInterstitial(Android_Interstitial);
    AdEvents& events = interstitial->events;
    events.loaded = [this] { Report("ads_interstitial_fill", NoReward, "ad_download", interstitial_DownloadTime); };
    events.failedToLoad = [this](const std::string&) { OnInterstitialFailed(); };
    events.opening = [this] {
        showing_ = "interstitial";
        Report("ads_interstitial_show", NoReward);
        interstitial_ShowTime = Now();
        TrackingLog::Instance().SendAttributionEvent("ad_watched");
    };
    events.closed = [this] { OnInterstitialClosed(); };
    Report("ads_interstitial_request", NoReward);
    interstitial_DownloadTime = Now();
    interstitial->Load();
}

void AdsManager::OnInterstitialFailed() {
    Report("ads_interstitial_load_failed", NoReward, "ad_download", interstitial_DownloadTime);
    // The first failure alone earns a timed retry. Later ones wait for ShowInterstitial, which
    // loads again on demand once interRetry is above 0.
    if (interRetry > 0) return;
    ++interRetry;
    Later(RetrySeconds, &AdsManager::loadInterstitial);
}

void AdsManager::OnInterstitialClosed() {
    showing_.clear();
    links_->ShowLoadingCover(false);
    Report("ads_interstitial_close", NoReward, "ad_duration", interstitial_ShowTime);
    Later(InterstitialReloadDelay, &AdsManager::loadInterstitial);
}

void AdsManager::ShowInterstitial() {
    if (!sdk || !IsDueGame(SettingsStore::Shared().GetInt(GamePlayedKey, -1))) return;
    if (!InterstitialLoaded()) {
        Report("ads_interstitial_show_failed", NoReward);
        // With interRetry still 0 no load has failed, so the first request may still be under way
        // and a second one would replace its ad object.
        if (interRetry > 0) loadInterstitial();
        return;
    }
    if (interCountDown > 0) return;
    ShowInterstitialNow();
}

void AdsManager::ShowInterstitialNow() {
    // The countdown starts when the cover goes up, not when the ad opens, so a second call during
    // the show delay finds it running. The interval is read from RemoteConfig at each show, which
    // lets values fetched after Start take effect.
    interCountDown = static_cast<float>(InterstitialInterval());
    isPauseByAd = true;
    links_->ShowLoadingCover(true);
    Handle<AdsManager> self(this);
    Async::Call([self] {
        if (!self) return;
        // From here the closed event takes the cover down; when nothing can be shown, the other
        // branch has to.
        if (self->InterstitialLoaded()) self->interstitial->Show();
        else self->links_->ShowLoadingCover(false);  // gone meanwhile
    }, InterstitialShowDelay);
}

void AdsManager::PlayGame() {
    SettingsStore& store = SettingsStore::Shared();
    // A missing count reads as -1, so the first game stores 0, the second 1 and the third 2, the
    // first count that IsDueGame accepts.
    const int played = store.GetInt(GamePlayedKey, -1) + 1;
    store.SetInt(GamePlayedKey, played > LastCountedGame ? 1 : played);
}

int AdsManager::InterstitialInterval() const {
    return static_cast<int>(RemoteConfig::Instance().GetLong(RemoteConfig::InterstitialInterval));
}

// --- 4. Rewarded video ---------------------------------------------------------------------------

void AdsManager::initVideo() {
    rewardedAd = sdk->CreateRewarded(Android_Video);
    AdEvents& events = rewardedAd->events;
    events.loaded = [this] { Report("ads_rewardedvideo_fill", BackgroundReward, "ad_download", videoAd_DownloadTime); };
    events.failedToLoad = [this](const std::string& message) { OnVideoFailed(message); };
    events.opening = [this] {
        showing_ = "rewarded";
        videoAd_ShowTime = Now();
        Report("ads_rewardedvideo_show", BackgroundReward);
        TrackingLog::Instance().SendAttributionEvent("ad_watched");
    };
    // Only noted here; OnVideoClosed picks the callback later, once the ad is off the screen.
    events.rewardEarned = [this] { isReward = true; };
    events.failedToShow = [this](const std::string& message) {
        Log::Info("RewardedAd FailedToShow: " + message);
        Report("ads_rewardedvideo_show_failed", BackgroundReward);
        if (Errorcallback) Errorcallback();
    };
    events.closed = [this] { OnVideoClosed(); };
    Report("ads_rewardedvideo_request", BackgroundReward);
    videoAd_DownloadTime = Now();
    rewardedAd->Load();
}

void AdsManager::OnVideoFailed(const std::string& message) {
    Log::Info("RewardedAd FailedToLoad: " + message);
    if (videoRetry > 0) return;
    ++videoRetry;
    Later(RetrySeconds, &AdsManager::initVideo);
}

void AdsManager::OnVideoClosed() {
    showing_.clear();
    // Deferred because initVideo replaces rewardedAd, the object whose closed event is still
    // running. The new load sets videoAd_DownloadTime but not videoAd_ShowTime, so the duration
    // reported below still belongs to the closed video.
    Later(0, &AdsManager::initVideo);
    Handle<AdsManager> self(this);
    Async::Call([self] {
        if (!self) return;
        AdsManager& ads = *self.Get();
        const bool earned = ads.isReward;
        ads.Report(earned ? "ads_rewardedvideo_complete" : "ads_rewardedvideo_close", BackgroundReward,
                   "ad_duration", ads.videoAd_ShowTime);
        // Called through a copy: the callback may itself call ShowRewardedVideo, which assigns new
        // functions to these members while the old one is running.
        auto outcome = earned ? ads.RewardCallback : ads.NoRewardCallback;
        if (outcome) outcome();
    }, VideoReportDelay);
}

void AdsManager::ShowRewardedVideo(std::function<void()> reward, std::function<void()> error,
                                   std::function<void()> noReward) {
    // When no video is ready, the caller's error runs at once and the stored callbacks of an
    // earlier showing stay untouched. A new load is started only after one has failed, so a first
    // request still under way is left alone.
    if (!VideoLoaded()) {
        if (error) error();
        if (sdk && videoRetry > 0) initVideo();
        return;
    }
    // Cleared before each showing, or a reward earned from the previous video would count for this
    // one.
    isReward = false;
    RewardCallback = std::move(reward);
    Errorcallback = std::move(error);
    NoRewardCallback = std::move(noReward);
    isPauseByAd = true;
    rewardedAd->Show();
}

// --- 5. Reports --------------------------------------------------------------------------------

void AdsManager::Report(const std::string& evt, const char* reward) const {
    TrackingLog::Instance().SendEventWithContext(evt, {"ad_reward", reward});
}

void AdsManager::Report(const std::string& evt, const char* reward, const char* key, double since) const {
    // Whole seconds, rounded down: 12.9 s is reported as 12.
    const long seconds = std::lround(std::floor(Now() - since));
    TrackingLog::Instance().SendEventWithContext(evt, {"ad_reward", reward, key, std::to_string(seconds)});
}
