// TrackingLog and TrackingHelper on the frame loop: waiting events, the
// services' answers, first open, wins, sessions, the journey and its record.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TextFile.h"
#include "engine/headless/HeadlessPlatform.h"
#include "services/Async.h"
#include "services/DateTimeText.h"
#include "services/EventLog.h"
#include "services/LocalEventLog.h"
#include "services/LogAttribution.h"

// Index: 1. the fixture  2. delivery  3. first open and wins  4. sessions
//        5. the journey and its record

namespace {
using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// An analytics service whose dependency check answers with a chosen status.
class StatusAnalytics : public AnalyticsService {
public:
    explicit StatusAnalytics(std::string status) : status_(std::move(status)) {}
    void CheckAndFixDependenciesAsync(std::function<void(const std::string&)> answer) override {
        // Copied so that the lambda holds its own status and does not reach back into this object
        // when it runs.
        std::string status = status_;
        Async::Call([answer, status] { answer(status); });
    }
    void SetUserId(const std::string&) override {}
    // Keeps the names only, which is enough to show whether anything got through.
    void LogEvent(const std::string& name, const EventPairs&) override { logged.push_back(name); }
    std::vector<std::string> logged;

private:
    std::string status_;
};

// --- 1. The fixture -----------------------------------------------------------------------

class TrackingTest : public ::testing::Test {
protected:
    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    // Set by Launch and owned by the scene; after Quit they point to removed components until the
    // next Launch.
    SceneObject* holder = nullptr;
    TrackingLog* tracking = nullptr;
    TrackingHelper* helper = nullptr;
    // A Tuesday, 10:00 local time.
    TimePoint now = *DateTimeText::Parse("2026-05-05 10:00:00");

    // Set before any component exists, so the components made by Launch work in the temporary
    // folder.
    TrackingTest() { Paths::SetDataFolder(data.Path()); }
    // The destructor's body runs before the members are destroyed, so the paths stop pointing at
    // the temporary folder before it goes.
    ~TrackingTest() override { Paths::ResetToDefaults(); }

    // Creates the two components as the app's start does; they start at the next frame.
    void Launch() {
        holder = SceneObject::Create("Tracking");
        tracking = holder->AddComponent<TrackingLog>();
        helper = holder->AddComponent<TrackingHelper>();
        // The clocks are replaced before the first frame, so the components already start on the
        // test's time.
        tracking->Now = [this] { return now; };
        helper->Now = [this] { return now; };
    }
    // For tests that need delivery to work from the outset; those about waiting events call Launch
    // alone and run the frames themselves.
    void LaunchReady() {
        Launch();
        MakeTrackingReady(engine);
    }
    // Quits the app as the engine does, and removes the components.
    void Quit() {
        // Both components hear of the quit while they still exist. The data folder and settings
        // stay, so a Launch afterwards acts as a restart of the same installation.
        tracking->OnApplicationQuit();
        helper->OnApplicationQuit();
        Destroy(holder);
        engine.RunFrame();
    }
    std::vector<std::string> Names(const std::string& service) const {
        std::vector<std::string> names;
        // Reads what is recorded under the data folder, so the result covers earlier launches in
        // the same test as well.
        for (const auto& event : EventsIn(data.Path()))
            if (event.service == service) names.push_back(event.event);
        return names;
    }
    int CountOf(const std::string& service, const std::string& name) const {
        auto names = Names(service);
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// --- 2. Delivery ---------------------------------------------------------------------------

TEST_F(TrackingTest, EventsSentBeforeTheServiceIsReadyArriveOnceItIsInTheOrderSent) {
    Launch();
    tracking->SendEvent("new_level");
    tracking->SendEventWithContext("ux_screenflow", {"screen_action", "scr_logo_close"});
    // The third entry is a name without a value, to see what becomes of an incomplete pair.
    tracking->SendAnalyticsEvent("plain", {"a", "1", "dangling"});
    EXPECT_EQ(Names("analytics"), std::vector<std::string>{});
    // Only SendEvent reaches attribution; the context event and the analytics-only one do not
    // appear there.
    EXPECT_EQ(Names("attribution"), std::vector<std::string>{"new_level"}) << "attribution goes at once";
    engine.RunFrames(30);
    EXPECT_EQ(Names("analytics"), std::vector<std::string>{}) << "doneInit comes a second after the check";
    MakeTrackingReady(engine);
    // The journey's ad events are not in this list yet; the tests that look for them after a start
    // or return run a few more frames.
    auto analytics = Names("analytics");
    // The context event waited for the helper, then joined the queue behind the plain ones;
    // first_open and the journey follow the service's answer.
    EXPECT_EQ(analytics,
              (std::vector<std::string>{"new_level", "plain", "ux_screenflow", "first_open", "user_journey"}));
    // The name without a value has been dropped and the complete pair kept.
    EXPECT_EQ(AnalyticsEventsIn(data.Path(), "plain")[0].pairs, (std::vector<std::string>{"a", "1"}));
    EXPECT_EQ(tracking->WaitingEvents(), 0u);
}

TEST_F(TrackingTest, ContextPairsFollowTheEventsOwnInTheirOrder) {
    LaunchReady();
    tracking->OnChangeGameScreen(GameScreen::Settings);
    tracking->SendScreenFlow("scr_ap_settings_show");
    auto events = AnalyticsEventsIn(data.Path(), "ux_screenflow");
    ASSERT_EQ(events.size(), 1u) << "sent at once when ready";
    const auto& pairs = events[0].pairs;
    // Ten entries are five pairs: the event's own, then session, session_time, game_screen and
    // game_time.
    ASSERT_EQ(pairs.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(pairs.begin(), pairs.begin() + 2),
              (std::vector<std::string>{"screen_action", "scr_ap_settings_show"}));
    EXPECT_EQ(pairs[2], "session");
    EXPECT_EQ(pairs[3], "1");
    EXPECT_EQ(pairs[4], "session_time");
    // Compared with the helper's current value because it depends on elapsed time; no frame runs
    // between sending and this check.
    EXPECT_EQ(pairs[5], std::to_string(helper->session_time()));
    // The screen is the one set above, and 10 is the fixture's 10:00 after rounding to the hour.
    EXPECT_EQ(std::vector<std::string>(pairs.begin() + 6, pairs.end()),
              (std::vector<std::string>{"game_screen", "settings", "game_time", "10"}));
}

TEST_F(TrackingTest, AnUnavailableServiceDropsAnalyticsButNotAttribution) {
    Launch();
    auto analytics = std::make_unique<StatusAnalytics>("UnavailableOther");
    // Ownership moves to the tracking component below, so a plain pointer is kept to look at what
    // was logged.
    StatusAnalytics* service = analytics.get();
    auto log = std::make_shared<LocalEventLog>(data.Path() + "/events.log");
    tracking->SetServices(std::move(analytics), std::make_unique<LogAttribution>(log));
    // One event is sent before the check has answered and one after, so both the waiting and the
    // direct path are covered.
    tracking->SendEvent("new_level");
    MakeTrackingReady(engine);
    tracking->SendEvent("end_level", {"time_played", "1"});
    // Initialisation completes even when the service is unavailable; analyticsReady is what tells
    // the two outcomes apart.
    EXPECT_TRUE(tracking->doneInit);
    EXPECT_FALSE(tracking->analyticsReady);
    EXPECT_TRUE(service->logged.empty());
    EXPECT_EQ(Names("attribution"), (std::vector<std::string>{"new_level", "end_level"}));
    // The queue is emptied, not kept for a service that will not come.
    EXPECT_EQ(tracking->WaitingEvents(), 0u);
}

TEST_F(TrackingTest, EventsStillWaitingAtQuitAreDeliveredNotLost) {
    Launch();
    engine.RunFrames(3);  // the check has answered, doneInit is a second away
    // The state under test lies between two steps: the service has answered, yet events are still
    // held back because doneInit is not set.
    ASSERT_TRUE(tracking->analyticsReady);
    tracking->SendEvent("new_level");
    // An event with context can wait for the helper before it joins the queue, so it is tried
    // beside a plain one.
    tracking->SendScreenFlow("scr_logo_close");
    Quit();
    EXPECT_EQ(CountOf("analytics", "new_level"), 1);
    EXPECT_EQ(CountOf("analytics", "ux_screenflow"), 1);
}

// --- 3. First open and wins ------------------------------------------------------------------

TEST_F(TrackingTest, FirstOpenIsSentOnceAnInstallation) {
    LaunchReady();
    Quit();
    LaunchReady();
    Quit();
    EXPECT_EQ(CountOf("analytics", "first_open"), 1);
    EXPECT_EQ(CountOf("attribution", "first_open"), 1);
    // The flag lives in a file, which is how the second launch knows. The search is for exact
    // text, so a space after the colon in the written JSON would fail it.
    EXPECT_NE(ReadTextFile(data.Path() + "/trackingStat.data").value_or("").find("\"firstOpen\":true"),
              std::string::npos);
}

// Four wins show both sides of the rule: the third is followed by total_loyal_user, the fourth is
// not.
TEST_F(TrackingTest, EveryThirdWinSinceLaunchIsALoyalUser) {
    LaunchReady();
    for (int win = 0; win < 4; ++win) tracking->TrackWinLevel();
    std::vector<std::string> analytics;
    // The start has logged events of its own, so only the two names of interest are kept.
    for (const auto& name : Names("analytics"))
        if (name == "win_level" || name == "total_loyal_user") analytics.push_back(name);
    EXPECT_EQ(analytics, (std::vector<std::string>{"win_level", "win_level", "win_level", "total_loyal_user",
                                                    "win_level"}));
    EXPECT_EQ(AnalyticsEventsIn(data.Path(), "total_loyal_user")[0].pairs,
              (std::vector<std::string>{"3_game_finish", "1"}));
}

TEST_F(TrackingTest, TheComebackEventsCountTheDaysSinceTheLastPlay) {
    // Whole days count: 23 hours is none, and 71 hours is two, which still sends the one-day
    // event. At 72 hours the three-day event is sent in its place, not in addition.
    const struct {
        std::chrono::hours away;
        std::vector<std::string> sent;
    } cases[] = {
        {23h, {}},
        {24h, {"notification_comeback_1days"}},
        {71h, {"notification_comeback_1days"}},
        {72h, {"notification_comeback_3days"}},
    };
    for (const auto& c : cases) {
        // The log would otherwise still hold the comeback events of the case before.
        std::filesystem::remove(data.Path() + "/events.log");
        // Written before the launch because the start compares it with the clock; it also replaces
        // whatever the previous case left there.
        SettingsStore::Shared().SetString(TrackingLog::LastPlayKey, DateTimeText::Format(now - c.away));
        LaunchReady();
        std::vector<std::string> sent;
        // A match at position 0 means that the name begins with this text.
        for (const auto& name : Names("analytics"))
            if (name.rfind("notification_comeback", 0) == 0) sent.push_back(name);
        EXPECT_EQ(sent, c.sent) << c.away.count() << " hours";
        Quit();
    }
}

// --- 4. Sessions -----------------------------------------------------------------------------

TEST_F(TrackingTest, TheHourSentIsRoundedToTheNearest) {
    const struct {
        int hour, minute;
        const char* expected;
    } cases[] = {{14, 30, "15"}, {23, 45, "00"}, {9, 29, "09"}, {0, 0, "00"}};
    for (const auto& c : cases) EXPECT_EQ(TrackingHelper::GameTime(c.hour, c.minute), c.expected);
}

TEST_F(TrackingTest, AReturnStartsASessionAfterHalfAnHourOrOnAnotherDay) {
    // The two counts differ on purpose: sessionCount is for the day and starts again at 1, while
    // the journey's session goes on rising. From 10:00, 14 hours and 5 minutes lead to 00:05 the
    // next day, hence 1 and 2. Exactly 30 minutes is already enough for a new session.
    const struct {
        const char* name;
        std::chrono::minutes away;
        int sessionCount, sessions;
    } cases[] = {
        {"29 minutes", 29min, 1, 1},
        {"30 minutes", 30min, 2, 2},
        {"past midnight", 14h + 5min, 1, 2},
    };
    for (const auto& c : cases) {
        // Each case starts as a fresh installation at 10:00, so the stored counts and the moved
        // clock are reset. The event log is left alone because the total after the loop spans all
        // the cases.
        SettingsStore::Shared().DeleteAll();
        std::filesystem::remove(data.Path() + "/TrackingUserJourney.data");
        now = *DateTimeText::Parse("2026-05-05 10:00:00");
        LaunchReady();
        ASSERT_EQ(helper->sessionCount, 1);
        helper->OnApplicationPause(true);
        now += c.away;
        // Taken after the launch, which starts a journey itself, so the difference below counts
        // only what the return started.
        int journeys = helper->journeysStarted;
        helper->OnApplicationPause(false);
        engine.RunFrames(8);
        EXPECT_EQ(helper->sessionCount, c.sessionCount) << c.name;
        EXPECT_EQ(helper->userJourneySum.session, c.sessions) << c.name;
        EXPECT_EQ(helper->journeysStarted - journeys, c.sessions - 1) << c.name;
        Quit();
    }
    EXPECT_EQ(CountOf("analytics", "user_journey_ad_banner"), 5) << "three launches, the 30-minute and the midnight return";
}

TEST_F(TrackingTest, ALaunchTheSameDayCountsOnFromTheStoredSessions) {
    SettingsStore& settings = SettingsStore::Shared();
    // The last session began at 07:00 the same day and was paused at 08:00. Two hours away is over
    // the half hour, so the launch adds one to the stored 4.
    settings.SetString(TrackingHelper::LastSessionDayKey, DateTimeText::Format(now - 3h));
    settings.SetInt(TrackingHelper::SessionCountKey, 4);
    settings.SetString(TrackingHelper::LastSessionPauseTimeKey, DateTimeText::Format(now - 2h));
    LaunchReady();
    EXPECT_EQ(helper->sessionCount, 5);
    EXPECT_EQ(settings.GetInt(TrackingHelper::SessionCountKey), 5);
}

// --- 5. The journey and its record -------------------------------------------------------------

TEST_F(TrackingTest, JourneyCountersOutliveARestartAndAreSentInRecordOrder) {
    LaunchReady();
    helper->AddJourneyCount("gameplay_level_id_daily");
    helper->AddJourneyCount("gameplay_level_id_replay_winning");
    tracking->SendEventWithContext("gameplay_stage_win");
    tracking->SendEventWithContext("gameplay_stage_giveup");
    // The events feed the journey's counters as well as the log: one banner request, one
    // interstitial shown and one rewarded video shown, which the ad totals below have to reflect.
    tracking->SendEventWithContext("ads_banner_request", {"ad_reward", "none"});
    tracking->SendEventWithContext("ads_interstitial_show", {"ad_reward", "none"});
    tracking->SendEventWithContext("ads_rewardedvideo_show", {"ad_reward", "background"});
    // With a sum of zero the check on the average would hold for any divisor. A sum sent as 100
    // over two sessions has to come with an average of 50.
    helper->userJourneySum.session_time_sum = 100.7f;
    Quit();

    now += 1h;  // the same day, long enough away for a new session
    LaunchReady();
    engine.RunFrames(8);
    const UserJourneySum& sum = helper->userJourneySum;
    EXPECT_EQ(sum.session, 2);
    EXPECT_EQ(sum.gameplay_level_id_daily, 1);
    EXPECT_EQ(sum.ads_banner_available, 1);
    EXPECT_EQ(sum.ads_banner_request, 0) << "a banner request counts as available";

    auto journeys = AnalyticsEventsIn(data.Path(), "user_journey");
    // One for each launch; the second carries the counters that were stored at the first quit.
    ASSERT_EQ(journeys.size(), 2u);
    const std::vector<std::string>& pairs = journeys[1].pairs;
    std::vector<std::string> names, values;
    // Names and values alternate in one flat list, so each step takes two entries.
    for (size_t i = 0; i < pairs.size(); i += 2) {
        names.push_back(pairs[i]);
        values.push_back(pairs[i + 1]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "did", "uid", "user_name", "session", "session_time_sum", "session_time_average",
                         "gameplay_duration", "gameplay_stage_win", "gameplay_stage_lose", "gameplay_stage_giveup",
                         "gameplay_level_id_random", "gameplay_level_id_winning", "gameplay_level_id_daily",
                         "gameplay_level_id_vegas", "gameplay_level_id_replay_random",
                         "gameplay_level_id_replay_winning", "gameplay_level_id_replay_daily",
                         "gameplay_level_id_replay_vegas", "gameplay_own_trophy", "gameplay_own_cardface",
                         "gameplay_own_cardback", "gameplay_own_background", "gameplay_own_effect"}));
    // Values are picked by their place in the list of names above: 0 is did, 3 the session, 4 and
    // 5 the sum and average of the session time, and 7 to 17 the eleven counters from
    // gameplay_stage_win to gameplay_level_id_replay_vegas. Reordering the record shifts all of
    // these.
    EXPECT_EQ(values[0], tracking->DeviceId());
    EXPECT_EQ(values[3], "2");
    EXPECT_EQ(std::stoi(values[5]), std::stoi(values[4]) / 2);
    // Wins, losses, give-ups, then the deals of each mode and the replays of each mode.
    EXPECT_EQ(std::vector<std::string>(values.begin() + 7, values.begin() + 18),
              (std::vector<std::string>{"1", "0", "1", "0", "0", "1", "0", "0", "1", "0", "0"}));

    auto ads = AnalyticsEventsIn(data.Path(), "user_journey_ad");
    ASSERT_EQ(ads.size(), 2u);
    const auto& adPairs = ads[1].pairs;
    // Finds a value by its name, as it directly follows it; a name that is not there gives a
    // readable word in the failure message.
    auto at = [&adPairs](const std::string& name) {
        auto it = std::find(adPairs.begin(), adPairs.end(), name);
        return it == adPairs.end() ? std::string("missing") : *(it + 1);
    };
    // The interstitial and the rewarded video make two shows; the single available one is the
    // banner request.
    EXPECT_EQ(at("ads_total_show"), "2");
    EXPECT_EQ(at("ads_total_available"), "1");
    // Six pairs take up entries 0 to 11, so the request group begins at 12. Groups of 6, 9 and 6
    // pairs make 42 entries in all.
    EXPECT_EQ(adPairs[12], "ads_total_request");
    EXPECT_EQ(adPairs.size(), 2u * (6 + 9 + 6));
}

TEST_F(TrackingTest, ARecordOfAnotherVersionOrDamagedGivesTheDefaultsAndTheGameGoesOn) {
    const std::string path = data.Path() + "/TrackingUserJourney.data";
    // The first line is sound JSON with another version number and is simply replaced; the second
    // breaks off in the middle of a key and is kept under another name.
    const struct {
        const char* name;
        std::string line;
        bool keptAside;
    } cases[] = {
        {"another version", R"({"version":0,"session":40,"gameplay_stage_win":9})", false},
        {"damaged", R"({"version":1,"session":40,"gameplay_st)", true},
    };
    for (const auto& c : cases) {
        // The settings are emptied through the store, so its file may stay; the rest of the folder
        // is cleared so that a file set aside earlier cannot count for this case.
        SettingsStore::Shared().DeleteAll();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            if (entry.path().filename() != SettingsStore::FileName) std::filesystem::remove(entry);
        ASSERT_TRUE(WriteTextFileAtomically(path, c.line + "\n"));
        LaunchReady();
        // The launch itself opens the first session, so defaults show as 1; had the stored 40 been
        // taken over, the count would be higher.
        EXPECT_EQ(helper->userJourneySum.session, 1) << c.name;
        EXPECT_EQ(helper->userJourneySum.gameplay_stage_win, 0) << c.name;
        bool aside = false;
        // Only the beginning of the name is compared, since what follows it is not fixed here.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            aside |= entry.path().filename().string().rfind("TrackingUserJourney.data.corrupt-", 0) == 0;
        EXPECT_EQ(aside, c.keptAside) << c.name;
        // Checked before Quit: the launch has already written a record of the current version in
        // place of the unusable one.
        EXPECT_NE(ReadTextFile(path).value_or("").find("\"version\":1"), std::string::npos) << c.name;
        Quit();
    }
}
}  // namespace
