/*
 * Decides when a session begins, keeps the lifetime summary and sends the journey events. Awake
 * must load the summary before Start counts a session, or the load would overwrite the new count.
 * Start and each return from a pause go through CountSession, which starts the Journey routine for
 * a new session; pause and quit store the leaving time it later compares with, together with the
 * summary.
 */
#include "services/TrackingHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "services/DateTimeText.h"
#include "services/ServiceRecordFile.h"
#include "services/TrackingLog.h"

// Index: 1. creation and sessions  2. every frame, pause and quit  3. the journey

namespace {
// Compares calendar days, not elapsed time: 23:59 and 00:01 are different days.
bool SameDay(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}
}  // namespace

// --- 1. Creation and sessions ---------------------------------------------------------

void TrackingHelper::Awake() {
    filePath = Paths::DataFolder() + "/" + FileName;
    ServiceRecordFile(filePath).Load(userJourneySum);
    doneInit = true;
}

std::string TrackingHelper::GameTime(int hour, int minute) {
    // Half an hour rounds up and wraps at midnight: 9:29 gives "09", 9:30 gives "10" and 23:45
    // gives "00".
    if (minute >= 30) hour = (hour + 1) % 24;
    std::string text = std::to_string(hour);
    return text.size() < 2 ? "0" + text : text;
}

// The hour is taken at start, on the clock the app has set by then.
void TrackingHelper::Start() {
    std::tm local = DateTimeText::Local(Now());
    game_time = GameTime(local.tm_hour, local.tm_min);
    doneGetGameTime = true;
    CountSession();
}

void TrackingHelper::CountSession() {
    SettingsStore& settings = SettingsStore::Shared();
    const auto now = Now();
    auto lastDay = DateTimeText::Parse(settings.GetString(LastSessionDayKey, DateTimeText::None));
    bool newSession = false;
    // A stored day that does not parse counts as a new day, which restarts the day's count at 1.
    if (lastDay && SameDay(DateTimeText::Local(*lastDay), DateTimeText::Local(now))) {
        sessionCount = settings.GetInt(SessionCountKey, 1);
        auto paused = DateTimeText::Parse(settings.GetString(LastSessionPauseTimeKey, DateTimeText::None));
        // After a pause at 10:00, a return at 10:30 is a new session and one at 10:29 is not.
        // Quitting stores the same time, so a relaunch on the same day follows this rule too.
        if (paused && now - *paused >= NewSessionPause) {
            sessionCount += 1;
            newSession = true;
        }
    } else {
        sessionCount = 1;
        newSession = true;
    }
    if (newSession) {
        // Raised before the journey starts, so its events include this session.
        userJourneySum.session += 1;
        trackUserJourney();
    }
    // Written even when the session goes on, so the next count compares with the day of this one.
    settings.SetString(LastSessionDayKey, DateTimeText::Format(now));
    settings.SetInt(SessionCountKey, sessionCount);
    doneCaculateSessionTime = true;
}

void TrackingHelper::AddJourneyCount(const std::string& counter) {
    // Other names are ignored even if the summary has a counter for them; a name it cannot resolve
    // gives null and changes nothing.
    if (counter.rfind("gameplay_level_id", 0) != 0) return;
    if (int* field = userJourneySum.CounterNamed(counter)) ++*field;
}

std::vector<std::string> TrackingHelper::ContextPairs() const {
    return {"session",     std::to_string(sessionCount), "session_time", std::to_string(session_time()),
            "game_screen", CurrentGameScreenName(),       "game_time",    game_time};
}

// --- 2. Every frame, pause and quit ---------------------------------------------------------

void TrackingHelper::Update() {
    // Time counts only once Awake has loaded the summary, which would replace whatever was added
    // before.
    if (!doneInit) return;
    session_time_float += Time::DeltaTime();
    userJourneySum.session_time_sum += Time::DeltaTime();
}

void TrackingHelper::OnApplicationPause(bool paused) {
    if (paused) StoreLeaving();
    else CountSession();
}

void TrackingHelper::OnApplicationQuit() { StoreLeaving(); }

void TrackingHelper::StoreLeaving() {
    SettingsStore::Shared().SetString(LastSessionPauseTimeKey, DateTimeText::Format(Now()));
    Save();
}

void TrackingHelper::Save() const {
    // The path is empty until Awake, so an earlier pause or quit writes no summary.
    if (!filePath.empty()) ServiceRecordFile(filePath).Save(userJourneySum);
}

// --- 3. The journey --------------------------------------------------------------------------

void TrackingHelper::trackUserJourney() {
    ++journeysStarted;
    StartRoutine(Journey());
}

Routine TrackingHelper::Journey() {
    Log::Info("trackUserJourney");
    co_await NextFrame();
    // With no BootDone set, the boot counts as finished and the journey does not wait for it.
    auto booted = [this] { return !BootDone || BootDone(); };
    co_await Until(booted);
    auto analyticsDone = [] { return TrackingLog::Instance().doneInit; };
    // The device id below is read only after the tracking log reports that it is initialised.
    co_await Until(analyticsDone);
    co_await NextFrame();
    TrackingLog& tracking = TrackingLog::Instance();
    JourneyIdentity who{tracking.DeviceId(), tracking_uid, tracking_username};
    // The summary is read as each event is built, not copied at the start, so later events can
    // carry newer play time. Without an Owned callback, a default OwnedThemes is sent.
    tracking.SendAnalyticsEvent("user_journey", UserJourneyEvents::Journey(userJourneySum, who, Owned ? Owned() : OwnedThemes{}));
    co_await NextFrame();
    tracking.SendAnalyticsEvent("user_journey_ad", UserJourneyEvents::Ads(userJourneySum, who));
    for (const char* format : UserJourneySum::AdFormats) {
        // Waiting before each event keeps them to one a frame.
        co_await NextFrame();
        tracking.SendAnalyticsEvent(std::string("user_journey_ad_") + format,
                                    UserJourneyEvents::Format(userJourneySum, who, format));
    }
}
