/*
 * Drives the ads manager frame by frame against a fake ad network and checks when ads load, show,
 * retry and report. The fixture points the data folder at a temporary one, creates the manager and
 * hands it the network and the screen links before its first frame. Delays pass by running frames,
 * counted as 60 to the second. Results are read back from the network's counters, the lift
 * recorded by the links, and the event log, which is parsed again at each count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/headless/HeadlessPlatform.h"
#include "services/AdsManager.h"
#include "services/EventLog.h"
#include "services/FakeAds.h"

// Index: the game counter, interstitials, return to the foreground, rewarded
// videos, failed loads, the banner

namespace {
using Kind = FakeAd::Kind;
// The remote default: no remote configuration is reachable here.
constexpr double Interval = 119;

// The screen as the manager sees it: a tall phone at twice the layout scale;
// lifted is the last lift of the controls (-1: none yet).
class FakeLinks : public AdsLinks {
public:
    bool booted = true;
    float aspect = 9.0f / 19.5f;
    float lifted = -1;

    bool DoneBooting() const override { return booted; }
    void LiftControls(float units) override { lifted = units; }
    void ShowLoadingCover(bool) override {}
    float UiScale() const override { return 2; }
    float ScreenAspect() const override { return aspect; }
    float Dpi() const override { return 320; }
};

class AdsManagerTest : public ::testing::Test {
protected:
    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    std::shared_ptr<FakeAds> network = std::make_shared<FakeAds>();
    AdsManager* ads = nullptr;
    FakeLinks links;
    // These references let a test change the screen or read the lift directly. They must stay
    // below links, since members are initialised in the order of declaration.
    float& aspect = links.aspect;
    float& lifted = links.lifted;

    AdsManagerTest() {
        // Set before a manager exists, so that the events it logs land in the temporary folder
        // that Events reads.
        Paths::SetDataFolder(data.Path());
        MakeTrackingReady(engine);
    }
    // The data folder is process-wide, so it is put back for the tests that follow.
    ~AdsManagerTest() override { Paths::ResetToDefaults(); }

    // The manager starts at the next frame; its first loads answer a frame later.
    void Start() {
        ads = SceneObject::Create("Ads")->AddComponent<AdsManager>();
        // Network and links must be in place before the first frame runs, because the manager
        // starts in it.
        ads->sdk = network;
        ads->SetLinks(links);
        engine.RunFrames(3);
    }
    // Rounds to the nearest whole frame: 0.5 seconds are 30 frames. Rounding keeps a product just
    // under a whole number from losing a frame.
    void Wait(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

    // PlayGame then the next deal's ShowInterstitial, as a game ending and a new deal do.
    void NextDeal() {
        ads->PlayGame();
        ads->ShowInterstitial();
        // The extra 0.05 seconds, three frames, carry the test safely past the moment the delayed
        // ad opens.
        Wait(AdsManager::InterstitialShowDelay + 0.05);
    }
    void CloseOpenAd(Kind kind, bool watchedToTheEnd = false) {
        FakeAd* ad = network->Current(kind);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(ad && ad->shown);
        ad->Close(watchedToTheEnd);
        // Gives the manager frames in which to act on the close.
        engine.RunFrames(2);
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream log(data.Path() + "/events.log");
        // One JSON object per line. Without a log file the first read fails and the list is empty,
        // so Count answers 0.
        for (std::string line; std::getline(log, line);) names.push_back(Json::parse(line)["event"]);
        return names;
    }
    int Count(const std::string& name) const {
        auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// --- The game counter ----------------------------------------------------------------------

TEST_F(AdsManagerTest, GamesPlayedCountFromZeroToTenThenCycleFromOne) {
    Start();
    SettingsStore& store = SettingsStore::Shared();
    const std::vector<int> stored = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3};
    for (size_t i = 0; i < stored.size(); ++i) {
        ads->PlayGame();
        // The fallback of -1 tells a counter that was never stored from the 0 stored after the
        // first game.
        EXPECT_EQ(store.GetInt(AdsManager::GamePlayedKey, -1), stored[i]) << "after game " << i + 1;
    }
}

// --- Interstitials ------------------------------------------------------------------------

TEST_F(AdsManagerTest, AnInterstitialComesAtTheThirdGameThenEverySecondOutsideTheCoolDown) {
    Start();
    NextDeal();  // 0
    NextDeal();  // 1
    EXPECT_EQ(network->shows[Kind::Interstitial], 0);
    NextDeal();  // 2: the first shows at once, the cool-down starting at 0
    EXPECT_EQ(network->shows[Kind::Interstitial], 1);
    EXPECT_EQ(ads->AdShowing(), "interstitial");
    // The cool-down starts when the show is asked for, not when the ad opens. By now the delay and
    // 0.05 seconds more have passed, which the tolerance covers.
    EXPECT_NEAR(ads->interCountDown, Interval - AdsManager::InterstitialShowDelay, 0.1);
    CloseOpenAd(Kind::Interstitial);
    Wait(AdsManager::InterstitialReloadDelay + 0.1);  // the next one loads
    // Without a loaded ad, the missing show at game 4 would prove nothing about the cool-down.
    ASSERT_TRUE(ads->InterstitialLoaded());

    NextDeal();  // 3
    NextDeal();  // 4, within the cool-down: nothing
    EXPECT_EQ(network->shows[Kind::Interstitial], 1);
    // A full interval, although part of the cool-down has already run, so it is over for certain.
    Wait(Interval);
    // The counter goes to 5, an odd value at which no ad is due, even though the cool-down has
    // ended.
    NextDeal();  // 5
    NextDeal();  // 6, the cool-down over
    EXPECT_EQ(network->shows[Kind::Interstitial], 2);
    EXPECT_EQ(Count("ads_interstitial_show"), 2);
    // The test has closed only the first ad, so the second ad_watched did not wait for that call.
    EXPECT_EQ(Count("ad_watched"), 2);
}

TEST_F(AdsManagerTest, AnInterstitialDueButNotLoadedIsReportedAndSkipped) {
    // Switched off before the start, so that the very first loads fail too.
    network->fills = false;
    Start();
    Wait(AdsManager::RetrySeconds + 0.1);  // the one retry fails too
    // Taken after the retry has been spent, so that the difference below comes from the show
    // attempt alone.
    const int loadsBefore = network->loads[Kind::Interstitial];
    NextDeal();
    NextDeal();
    NextDeal();
    // The counter reads 0, 1 and 2 over these deals. An ad is due only at 2, so there is one
    // failure and not three.
    EXPECT_EQ(Count("ads_interstitial_show_failed"), 1);
    EXPECT_EQ(network->shows[Kind::Interstitial], 0);
    // With the retry used, only the show attempt loads again.
    EXPECT_EQ(network->loads[Kind::Interstitial], loadsBefore + 1);
}

// --- Return to the foreground -----------------------------------------------------------

TEST_F(AdsManagerTest, ReturningFromTheStorePageShowsNoInterstitialButAnotherAppSwitchDoes) {
    Start();
    ads->isPauseByAd = true;  // as the rating prompt does before opening the store page
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    Wait(0.5);
    EXPECT_EQ(network->shows[Kind::Interstitial], 0);
    // The flag covers a single return: the manager clears it, and the next app switch counts as an
    // ordinary one.
    EXPECT_FALSE(ads->isPauseByAd);

    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // The two delays run one after the other, first the one for the return, then the one before
    // any interstitial opens.
    Wait(AdsManager::ResumeDelay + AdsManager::InterstitialShowDelay + 0.1);
    // No game has been played in this test, so an ad on return does not depend on the game
    // counter.
    EXPECT_EQ(network->shows[Kind::Interstitial], 1);
}

TEST_F(AdsManagerTest, NothingShowsOnReturnBeforeBootingIsDone) {
    links.booted = false;
    ads = SceneObject::Create("Ads")->AddComponent<AdsManager>();
    ads->sdk = network;
    ads->SetLinks(links);
    Wait(1);
    EXPECT_EQ(network->loads[Kind::Banner], 0);  // the banner waits for the boot
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    Wait(1);
    EXPECT_EQ(network->shows[Kind::Interstitial], 0);
    // Nothing notifies the manager that the boot has ended; it finds out by asking the links again
    // as frames go by.
    links.booted = true;
    engine.RunFrames(2);
    EXPECT_EQ(network->loads[Kind::Banner], 1);
}

// --- Rewarded videos ----------------------------------------------------------------------

TEST_F(AdsManagerTest, AVideoClosedEarlyCallsOnlyTheNoRewardCallbackATenthOfASecondLater) {
    Start();
    std::vector<std::string> outcomes;
    ads->ShowRewardedVideo([&] { outcomes.push_back("reward"); }, [&] { outcomes.push_back("error"); },
                           [&] { outcomes.push_back("no reward"); });
    EXPECT_EQ(ads->AdShowing(), "rewarded");
    network->Current(Kind::Rewarded)->Close(false);
    // Three frames are 0.05 seconds, half of the tenth of a second after which the outcome is
    // reported.
    engine.RunFrames(3);
    EXPECT_TRUE(outcomes.empty());
    Wait(AdsManager::VideoReportDelay);
    EXPECT_EQ(outcomes, std::vector<std::string>{"no reward"});
    EXPECT_EQ(Count("ads_rewardedvideo_close"), 1);
    EXPECT_EQ(Count("ads_rewardedvideo_complete"), 0);
    // One video was shown and a second was made to replace it after the close.
    EXPECT_EQ(network->made[Kind::Rewarded], 2);  // the next video is on its way
}

TEST_F(AdsManagerTest, AVideoWatchedToTheEndRewardsAndAMissingOneAnswersAnError) {
    Start();
    std::vector<std::string> outcomes;
    auto show = [&] {
        ads->ShowRewardedVideo([&] { outcomes.push_back("reward"); }, [&] { outcomes.push_back("error"); },
                               [&] { outcomes.push_back("no reward"); });
    };
    show();
    // Must come after the first video is showing and before it closes, since closing is what
    // starts the next load.
    network->fills = false;  // the next video will not fill
    CloseOpenAd(Kind::Rewarded, true);
    Wait(AdsManager::VideoReportDelay + 0.05);
    EXPECT_EQ(Count("ads_rewardedvideo_complete"), 1);
    show();
    // No frame runs after the second show, so a missing video answers its error within the call
    // itself, while a reward waits for the report delay.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"reward", "error"}));
}

// --- Failed loads ---------------------------------------------------------------------------

TEST_F(AdsManagerTest, FailedLoadsAreRetriedFifteenSecondsLaterAsOftenAsEachKindAllows) {
    network->fills = false;
    Start();
    // Four retry periods are more than any kind uses up, so a retry beyond the limit would show in
    // the counts.
    for (int i = 0; i < 4; ++i) Wait(AdsManager::RetrySeconds);
    // Expected loads are the first one plus the retries: one retry for interstitials and videos,
    // BannerRetries for banners.
    struct Case { Kind kind; int loads; } cases[] = {
        {Kind::Banner, 1 + AdsManager::BannerRetries}, {Kind::Interstitial, 2}, {Kind::Rewarded, 2}};
    for (const auto& c : cases) EXPECT_EQ(network->loads[c.kind], c.loads) << static_cast<int>(c.kind);
    EXPECT_EQ(Count("ads_banner_load_failed"), 3);
    EXPECT_EQ(Count("ads_interstitial_load_failed"), 2);

    // After the retries, a show attempt loads the video again.
    ads->ShowRewardedVideo({}, {}, {});
    // Two loads from the start and its retry, plus the one this show attempt asks for.
    EXPECT_EQ(network->loads[Kind::Rewarded], 3);
}

// --- The banner ---------------------------------------------------------------------------

TEST_F(AdsManagerTest, TallScreensGetTheAdaptiveBannerAndTheFooterRisesAboveIt) {
    // Width over height: about 0.46 is a tall phone, 0.75 a tablet shape.
    struct Case { float aspect; BannerSize size; } cases[] = {
        {9.0f / 19.5f, BannerSize::Adaptive}, {3.0f / 4.0f, BannerSize::Standard}};
    for (const auto& c : cases) {
        aspect = c.aspect;
        Start();
        ASSERT_NE(network->Current(Kind::Banner), nullptr);
        EXPECT_EQ(network->Current(Kind::Banner)->size, c.size);
        // (150 px + 320 / 160 * 10 px padding) / 2 px per unit
        EXPECT_FLOAT_EQ(lifted, 85);
        EXPECT_TRUE(ads->BannerLoaded());
        // Each round needs a fresh manager, so the old one is destroyed and a frame run before the
        // next Start.
        Destroy(&ads->Object());
        engine.RunFrame();
    }
}

TEST_F(AdsManagerTest, AScreenTurnedToAWideShapeGetsANewStandardBanner) {
    Start();
    ASSERT_EQ(network->Current(Kind::Banner)->size, BannerSize::Adaptive);
    aspect = 3.0f / 4.0f;
    // The shape is changed with no call to the manager, which has to notice it while frames run.
    engine.RunFrames(3);
    EXPECT_EQ(network->made[Kind::Banner], 2);
    EXPECT_EQ(network->Current(Kind::Banner)->size, BannerSize::Standard);
    EXPECT_TRUE(ads->BannerLoaded());
    engine.RunFrames(3);
    // Further frames at the same shape must not make a third banner.
    EXPECT_EQ(network->made[Kind::Banner], 2);  // once per change
}

TEST_F(AdsManagerTest, ABannerNetworkThatCannotFillReservesNoRoom) {
    network->bannerHeight = 0;
    Start();
    // With no banner height the padding is left out as well; counting it alone would give 20 px /
    // 2 = 10 units.
    EXPECT_FLOAT_EQ(lifted, 0);
}
}  // namespace
