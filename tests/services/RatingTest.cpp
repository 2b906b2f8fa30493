/*
 * Checks when the game asks for a rating, what the player gets for it and how that is remembered.
 * RatingTest runs a RatingManager over a temporary data folder, while RecordingLinks stands in for
 * the rest of the game, noting each call and keeping the pop-up's actions for the test to press.
 * Memory between starts passes through the record file and the settings store, so the restart
 * tests quit first and then build a new manager. ReviewFlowTest reuses the fixture for ReviewGame,
 * with a browser that only records addresses, and moves through its delays by running frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TextFile.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/RecordingUrlOpener.h"
#include "services/RatingManager.h"
#include "services/ReviewGame.h"
#include "services/UrlStoreReview.h"

// Index: the automatic requests, the "Rate Us" pop-up, the reward check, the
// record file, the store review flow

namespace {
// Links that note what the manager did, in order: "leave", "unlock", "apply",
// "popup:<title>", "close"; the last pop-up's two actions are kept to press.
class RecordingLinks : public RatingLinks {
public:
    // Calls of every kind share one list, so a test can check their order as well as their number.
    std::vector<std::string> steps;
    std::function<void()> yes, no;

    void ShowPopUp(const std::string&, const std::string& title, std::function<void()> y, std::function<void()> n,
                   const std::string&, const std::string&) override {
        steps.push_back("popup:" + title);
        // Stored and not called: nothing happens until the test presses yes() or no(), as a player
        // would.
        yes = std::move(y);
        no = std::move(n);
    }
    void ClosePopUp() override { steps.push_back("close"); }
    void UnlockRatingBg(bool apply) override { steps.push_back(apply ? "apply" : "unlock"); }
    void LeavingForStore() override { steps.push_back("leave"); }
};

class RatingTest : public ::testing::Test {
protected:
    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    RatingManager* rating = nullptr;
    RecordingLinks links;
    // These three are references into links, so links has to be declared before them.
    std::vector<std::string>& steps = links.steps;
    std::function<void()>& yes = links.yes;
    std::function<void()>& no = links.no;

    RatingTest() { Paths::SetDataFolder(data.Path()); }
    ~RatingTest() override { Paths::ResetToDefaults(); }

    // No separator is added here, so FileName has to begin with its own slash.
    std::string RecordPath() const { return data.Path() + RatingManager::FileName; }

    void Start() {
        rating = SceneObject::Create("Rating")->AddComponent<RatingManager>();
        // Connected before the first frame runs, so calls made while the manager starts are
        // recorded too.
        rating->SetLinks(links);
        engine.RunFrames(2);
    }
    // Quits the way the app does and starts a new manager over the same data.
    void Restart() {
        // The quit message comes before the destruction because it makes the manager save its
        // record; steps is then cleared so that it shows only what the new manager does.
        engine.SendApplicationQuit();
        Destroy(&rating->Object());
        engine.RunFrame();
        steps.clear();
        Start();
    }
    int RewardRating() const { return SettingsStore::Shared().GetInt(RatingManager::RewardKey, 0); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        std::ifstream log(data.Path() + "/events.log");
        for (std::string line; std::getline(log, line);) names.push_back(Json::parse(line)["event"]);
        return names;
    }
};

// --- The automatic requests -------------------------------------------------------------

TEST_F(RatingTest, AFreshRecordRequestsAReviewAtThe1st8thAnd15thDeal) {
    // Requests come seven deals apart, when 0, 7 and 14 deals have been counted before the call.
    // ShowPopup counts each of the 16 deals, including those where it requests nothing.
    Start();
    std::vector<int> requested;
    for (int deal = 1; deal <= 16; ++deal)
        if (rating->ShowPopup()) requested.push_back(deal);
    EXPECT_EQ(requested, (std::vector<int>{1, 8, 15}));
    EXPECT_EQ(rating->ratingStat.GamePlayed, 16);
    // Each request leaves for the store and unlocks the rating background without choosing it.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "leave"), 3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "unlock"), 3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "apply"), 0);
    EXPECT_EQ(RewardRating(), 1);
}

// --- The "Rate Us" pop-up -----------------------------------------------------------------

TEST_F(RatingTest, RateNowUnlocksAndChoosesTheBackgroundAndEndsTheRequestsForGood) {
    Start();
    bool accepted = false;
    rating->ShowRatePopup([&] { accepted = true; });
    ASSERT_EQ(steps, std::vector<std::string>{"popup:Rate Us"});
    // The pop-up closes last, after the store has been opened and the background chosen, and the
    // caller's own callback runs as well.
    yes();
    EXPECT_EQ(steps, (std::vector<std::string>{"popup:Rate Us", "leave", "apply", "close"}));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(rating->ratingStat.isRated);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"click_rating"});
    // Fifteen deals reach past the 1st, 8th and 15th, where an unrated player would be asked. The
    // count stays at 0 because the deals of a rated player are not counted.
    for (int deal = 0; deal < 15; ++deal) EXPECT_FALSE(rating->ShowPopup());
    EXPECT_EQ(rating->ratingStat.GamePlayed, 0);

    Restart();  // saved at quit
    EXPECT_TRUE(rating->ratingStat.isRated);
}

TEST_F(RatingTest, LaterOnlyReportsAndCloses) {
    Start();
    bool accepted = false;
    rating->ShowRatePopup([&] { accepted = true; });
    // Refusing neither runs the caller's callback nor marks the player as rated, so the automatic
    // requests can go on.
    no();
    EXPECT_EQ(steps, (std::vector<std::string>{"popup:Rate Us", "close"}));
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(rating->ratingStat.isRated);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"cancel_rating"});
}

// --- The reward check -------------------------------------------------------------------

TEST_F(RatingTest, ARatedPlayerWithoutTheRewardGetsThePopUpOnceAndTheBackgroundFirst) {
    // Written before Start, since the manager reads the record when it starts. It describes a
    // player who rated but whose settings hold no reward yet.
    WriteTextFileAtomically(RecordPath(), R"({"version":1,"isRated":true,"GamePlayed":3})");
    Start();
    rating->PreCheckRewardRating();
    engine.RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"unlock", "popup:Notification"}));
    // The reward is noted before the player answers the pop-up, so leaving it open cannot make it
    // appear again.
    EXPECT_EQ(RewardRating(), 1);
    yes();  // "Use"
    EXPECT_EQ(steps.back(), "close");
    EXPECT_EQ(steps[steps.size() - 2], "apply");

    // The stored reward value holds back the second pop-up, but the background is still unlocked
    // at each check.
    Restart();
    rating->PreCheckRewardRating();
    engine.RunFrames(2);
    EXPECT_EQ(steps, std::vector<std::string>{"unlock"});  // unlocked again, no second pop-up
}

TEST_F(RatingTest, APlayerWhoHasNotRatedGetsNoReward) {
    Start();
    rating->PreCheckRewardRating();
    engine.RunFrames(2);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(RewardRating(), 0);
}

// --- The record file ------------------------------------------------------------------------

TEST_F(RatingTest, TheRecordFileTakesItsOwnVersionOnlyAndKeepsADamagedOneAside) {
    // A readable record of another version is replaced by the defaults with no copy kept. Text
    // that does not parse, or parses to something other than an object, also gives the defaults,
    // but the old file is kept under another name.
    struct Case {
        const char* name;
        const char* stored;  // null: no file
        int gamePlayed;      // as loaded
        bool keptAside;
    } cases[] = {
        {"missing", nullptr, 0, false},
        {"same version", R"({"version":1,"isRated":false,"GamePlayed":5})", 5, false},
        {"other version", R"({"version":7,"isRated":true,"GamePlayed":5})", 0, false},
        {"damaged", R"({"version":1,"GamePl)", 0, true},
        {"not an object", "[1,2]", 0, true},
    };
    for (const auto& c : cases) {
        // Clears the record and any copy set aside by the case before, so the count below starts
        // from zero.
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        if (c.stored) WriteTextFileAtomically(RecordPath(), c.stored);
        Start();
        EXPECT_EQ(rating->ratingStat.GamePlayed, c.gamePlayed) << c.name;
        // Matters for the version 7 record, which says true: none of its fields may be taken over.
        EXPECT_FALSE(rating->ratingStat.isRated) << c.name;
        // A file not taken as it is now holds the defaults.
        auto text = ReadTextFile(RecordPath());
        ASSERT_TRUE(text) << c.name;
        // Picks out the cases that fell back to the defaults; the accepted record, with 5 deals,
        // is not compared with them.
        if (c.gamePlayed == 0) {
            EXPECT_EQ(*text, ToJsonLine(RatingStat()) + "\n") << c.name;
        }
        int aside = 0;
        // Only the start of the name is compared, because the part after "corrupt-" differs from
        // copy to copy.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            aside += entry.path().filename().string().find("ratingStat.data.corrupt-") == 0 ? 1 : 0;
        EXPECT_EQ(aside, c.keptAside ? 1 : 0) << c.name;
        Destroy(&rating->Object());
        engine.RunFrame();
    }
}

TEST_F(RatingTest, TheRecordIsWrittenAtEveryPause) {
    Start();
    rating->ShowPopup();
    rating->ShowPopup();
    // No quit follows, so the two deals can only have been saved by the pause. The record read
    // below starts from the defaults, with no deals counted.
    engine.SendApplicationPause(true);
    RatingStat saved;
    FromJsonLine(*ReadTextFile(RecordPath()), saved);
    EXPECT_EQ(saved.GamePlayed, 2);
}

// --- The store review flow ----------------------------------------------------------------

class ReviewFlowTest : public RatingTest {
protected:
    RecordingUrlOpener browser;
    ReviewGame* review = nullptr;

    // Creates only the review object and not a RatingManager, so a test calls the flow directly.
    void Make(const std::string& storePage) {
        review = SceneObject::Create("Review")->AddComponent<ReviewGame>();
        review->reviewManager = std::make_shared<UrlStoreReview>(storePage, &browser);
    }
    // Time is counted at 60 frames a second, with one more frame because the cast rounds down: 0.1
    // seconds gives 7 frames.
    void Wait(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60) + 1); }
};

TEST_F(ReviewFlowTest, TheFlowOpensTheStorePageOnceAndIgnoresCallsUntilFourSecondsAfter) {
    Make("https://store.example/solitaire");
    review->CallReviewGame(true);
    // Ignored because the first request is still waiting out its delay; if it counted, the page
    // would open twice.
    review->CallReviewGame(true);
    Wait(ReviewGame::RequestDelay + 0.1);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://store.example/solitaire"});
    EXPECT_TRUE(review->isReview);
    review->CallReviewGame(true);  // still within the four seconds
    // Once the cool-down has passed the flag drops, and only then does a new call start a second
    // flow.
    Wait(ReviewGame::CoolDown);
    EXPECT_FALSE(review->isReview);
    EXPECT_EQ(browser.opened.size(), 1u);
    review->CallReviewGame(true);
    Wait(ReviewGame::RequestDelay + 0.1);
    EXPECT_EQ(browser.opened.size(), 2u);
}

TEST_F(ReviewFlowTest, AFlowTheGameStartedOnItsOwnRunsToItsEndWithoutLeavingTheGame) {
    Make("https://store.example/solitaire");
    // With false, the flow takes the same delay and cool-down and sets the same flag, but opens no
    // page.
    review->CallReviewGame(false);
    Wait(ReviewGame::RequestDelay + 0.1);
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_TRUE(review->isReview);
    Wait(ReviewGame::CoolDown);
    EXPECT_FALSE(review->isReview);
}

// The page comes from the enciphered service configuration, whose key
// derivation boot need not wait for: it is read at the first request, once.
TEST_F(ReviewFlowTest, TheStorePageIsReadWhenTheFirstFlowIsRequestedAndOnlyThen) {
    int reads = 0;
    review = SceneObject::Create("Review")->AddComponent<ReviewGame>();
    review->reviewManager = std::make_shared<UrlStoreReview>(
        UrlStoreReview::StorePage([&reads] {
            ++reads;
            return std::string("https://store.example/solitaire");
        }),
        &browser);
    // A second of frames without a request must not read the page.
    Wait(1);
    EXPECT_EQ(reads, 0);
    // Each round waits out the delay and the cool-down, or the second call would be ignored. Two
    // pages opened from one read show that the address is kept after the first flow.
    for (int flow = 0; flow < 2; ++flow) {
        review->CallReviewGame(true);
        Wait(ReviewGame::RequestDelay + ReviewGame::CoolDown + 0.1);
    }
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://store.example/solitaire",
                                                        "https://store.example/solitaire"}));
    EXPECT_EQ(reads, 1);
}

TEST_F(ReviewFlowTest, AFlowThatFailsEndsSilentlyAndLaterCallsAreIgnored) {
    Make("");  // no store page: the request fails
    review->CallReviewGame(true);
    Wait(ReviewGame::RequestDelay + ReviewGame::CoolDown + 1);
    // The flag is still set a second after a successful flow would have cleared it, and while it
    // is set CallReviewGame ignores further calls.
    EXPECT_TRUE(review->isReview);
    EXPECT_TRUE(browser.opened.empty());
}
}  // namespace
