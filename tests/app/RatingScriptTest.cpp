// The rating flows as a player meets them, driven by scripts: "Rate Us" on
// the themes screen's rating background rates and gives the background,
// "Later" gives nothing. The player has seen one deal before, so the first
// deal of the run is the second counted and requests no review (which would
// unlock the background on its own).

#include "app/ScriptFixture.h"

#include "engine/core/TextFile.h"
#include "services/RatingStat.h"

namespace {
class RatingScriptTest : public ScriptTest {
protected:
    RatingScriptTest() {
        WriteTextFileAtomically(data.Path() + "/ratingStat.data", R"({"version":1,"isRated":false,"GamePlayed":1})");
    }
};

// From the boot to the "Rate Us" pop-up of the rating background (item 3).
const std::string AskForTheRating = std::string(ToTheBackgrounds) + "press theme-bg-3\nwait 1\ndump\n";

TEST_F(RatingScriptTest, RateNowOnTheRatingBackgroundRatesAndChoosesIt) {
    Run run = Play(AskForTheRating + "press popup-yes\nwait 2\ndump\nquit\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& asked = run.dumps[0];
    EXPECT_EQ(asked["popupTitle"], "Rate Us");
    EXPECT_EQ(asked["isRated"], false);
    EXPECT_EQ(asked["ratingGamePlayed"], 2);
    const Json& rated = run.dumps[1];
    EXPECT_EQ(rated["isRated"], true);
    EXPECT_EQ(rated["screens"], Json::array({"Themes"}));
    EXPECT_EQ(SavedPlayer().setting.BgThemesIndex, 3);
    RatingStat saved;
    FromJsonLine(*ReadTextFile(data.Path() + "/ratingStat.data"), saved);
    EXPECT_TRUE(saved.isRated);
}

TEST_F(RatingScriptTest, LaterOnTheRatingPopUpLeavesTheChoiceAlone) {
    Run run = Play(AskForTheRating + "press popup-no\nwait 1\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    EXPECT_EQ(run.dumps.back()["isRated"], false);
    EXPECT_EQ(SavedPlayer().setting.BgThemesIndex, 0);
    EXPECT_TRUE(SavedPlayer().AnimatedBgUnlock.empty());
}
}  // namespace
