// The adverts as a player meets them, driven by scripts: a house video on the
// themes screen that unlocks a background when watched to its end and
// nothing when closed early, the none network answering with the failure
// dialog, the interstitial of the third deal, and none on the return from
// the store page that "Rate Now" opened.

#include "app/ScriptFixture.h"

#include <fstream>

#include "engine/core/TextFile.h"


namespace {
// From the boot to the confirm dialog of the advert background (item 2).
const std::string AskForTheVideo = std::string(ToTheBackgrounds) + "press theme-bg-2\nwait 1\n";

class AdsScriptTest : public ScriptTest {
protected:
    // The first deal's review request unlocks the rating background (3) on its own.
    static bool HasAdvertBg(const PlayerStat& player) {
        return std::find(player.AnimatedBgUnlock.begin(), player.AnimatedBgUnlock.end(), 2) !=
               player.AnimatedBgUnlock.end();
    }

};

TEST_F(AdsScriptTest, AHouseVideoWatchedToItsEndUnlocksAndChoosesTheBackground) {
    Run run = Play(AskForTheVideo + "press popup-yes\nwait 1\ndump\nwait 6\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["adShowing"], "rewarded");
    EXPECT_EQ(run.dumps[1]["adShowing"], "");
    EXPECT_EQ(run.dumps[1]["screens"], Json::array({"Themes"}));  // no failure dialog
    const PlayerStat player = SavedPlayer();
    EXPECT_TRUE(HasAdvertBg(player));
    EXPECT_EQ(player.setting.BgThemesIndex, 2);
}

TEST_F(AdsScriptTest, AHouseVideoClosedEarlyUnlocksNothing) {
    Run run = Play(AskForTheVideo + "press popup-yes\nwait 2\npress ad-close\nwait 1\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(run.dumps.back()["adShowing"], "");
    EXPECT_EQ(run.dumps.back()["screens"], Json::array({"Themes"}));
    EXPECT_FALSE(HasAdvertBg(SavedPlayer()));
}

TEST_F(AdsScriptTest, WithNoAdsNetworkTheVideoAnswersWithTheFailureDialogAndTheFooterStaysDown) {
    GameOptions options = FixedOptions();
    options.ads = "none";
    Run run = Play(AskForTheVideo + "press popup-yes\nwait 1\ndump\n", {1080, 2340}, options);
    ASSERT_TRUE(run.ok) << run.errors;
    const Json& dump = run.dumps.back();
    EXPECT_EQ(dump["popupText"], "The action could not be performed at the moment, please try again!");
    EXPECT_EQ(dump["banner"]["lift"], 0);
    EXPECT_EQ(dump["banner"]["loaded"], false);
    EXPECT_FALSE(HasAdvertBg(SavedPlayer()));
}

TEST_F(AdsScriptTest, AHouseNetworkThatNeverFillsKeepsTheBannerRoomAndRetriesUntilItGivesUp) {
    GameOptions options = FixedOptions();
    options.adsFill = "0";
    Run run = Play("ready\nwait 1\ndump\nwait 46\n" + AskForTheVideo + "press popup-yes\nwait 1\ndump\n", {1080, 2340},
                   options);
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["banner"]["loaded"], false);
    EXPECT_GT(run.dumps[0]["banner"]["lift"].get<float>(), 0);  // the banner's room is kept for the next fill
    EXPECT_EQ(run.dumps[1]["popupText"], "The action could not be performed at the moment, please try again!");
    std::ifstream log(data.Path() + "/events.log");
    int bannerFailures = 0;
    for (std::string line; std::getline(log, line);)
        bannerFailures += Json::parse(line)["event"] == "ads_banner_load_failed" ? 1 : 0;
    EXPECT_EQ(bannerFailures, 3);  // the first load and its two retries
}

TEST_F(AdsScriptTest, TheThirdDealBringsAnInterstitialThatCloses) {
    Run run = Play("ready\nwait 1\npress newgame\nwait 2\npress newgame\nwait 2\ndump\npress ad-close\nwait 1\ndump\n",
                   {1080, 2340});
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["adGamePlayed"], 2);
    EXPECT_EQ(run.dumps[0]["adShowing"], "interstitial");
    EXPECT_GT(run.dumps[0]["interCountDown"].get<float>(), 100);
    EXPECT_EQ(run.dumps[0]["banner"]["size"], "adaptive");
    EXPECT_EQ(run.dumps[1]["adShowing"], "");
}

TEST_F(AdsScriptTest, ComingBackFromTheStorePageOfRateNowShowsNoInterstitialButTheNextReturnDoes) {
    // A player who has seen a deal before: this run's first deal requests no review.
    WriteTextFileAtomically(data.Path() + "/ratingStat.data", R"({"version":1,"isRated":false,"GamePlayed":1})");
    Run run = Play(std::string(ToTheBackgrounds) +
                   "press theme-bg-3\nwait 1\npress popup-yes\nwait 1\npress themes-close\nwait 1\n"
                   "background\nforeground\nwait 1\ndump\nbackground\nforeground\nwait 1\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["isRated"], true);
    EXPECT_EQ(run.dumps[0]["adShowing"], "");
    EXPECT_EQ(run.dumps[1]["adShowing"], "interstitial");
}
}  // namespace
