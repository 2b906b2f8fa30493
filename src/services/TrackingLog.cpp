/*
 * Queues analytics events until their services can take them, and passes attribution events
 * straight on. A context event moves from waitingContext_ to waitingAnalytics_ and then to
 * Deliver; a plain analytics event starts in the second queue. FlushWaiting is the one place that
 * empties both, and Update calls it each frame. Awake must set filePath before Start reads the
 * record, and Start must read it before the dependency answer reaches FirstOpen.
 */
#include "services/TrackingLog.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "services/Async.h"
#include "services/DateTimeText.h"
#include "services/LocalEventLog.h"
#include "services/LogAnalytics.h"
#include "services/LogAttribution.h"
#include "services/ServiceRecordFile.h"
#include "services/TrackingHelper.h"

// Index: 1. services and start  2. sending  3. waiting events  4. pause and quit

namespace {
// Pairs taken two at a time; a last name without a value goes nowhere.
EventPairs ToPairs(const TrackingLog::Params& param) {
    // With {"a", "1", "b"} the loop takes a=1 and stops at i = 2, since 3 < 3 fails. Adding to i
    // rather than subtracting from size() keeps an empty list from wrapping round.
    EventPairs pairs;
    for (size_t i = 0; i + 1 < param.size(); i += 2) pairs.emplace_back(param[i], param[i + 1]);
    return pairs;
}

// Gives 32 lowercase hexadecimal digits. 16 divides the generator's range evenly, so the remainder
// favours no digit.
std::string RandomId() {
    std::random_device seed;
    std::mt19937_64 bits(seed());
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += Hex[bits() % 16];
    return id;
}
}  // namespace

// --- 1. Services and start --------------------------------------------------------------

void TrackingLog::SetServices(std::unique_ptr<AnalyticsService> analytics,
                              std::unique_ptr<AttributionService> attribution) {
    // A null service is allowed: Analytics() fills the gap with a local one on first use.
    analytics_ = std::move(analytics);
    attribution_ = std::move(attribution);
}

AnalyticsService& TrackingLog::Analytics() {
    // Each service is replaced only if it is missing, so an installed one stays. When both are
    // missing they share one LocalEventLog, and so one file.
    if (!analytics_ || !attribution_) {
        auto log = std::make_shared<LocalEventLog>(Paths::DataFolder() + "/" + FileName);
        if (!analytics_) analytics_ = std::make_unique<LogAnalytics>(log);
        if (!attribution_) attribution_ = std::make_unique<LogAttribution>(log);
    }
    return *analytics_;
}

AttributionService& TrackingLog::Attribution() {
    // Called for its side effect: it makes sure attribution_ is set before the dereference.
    Analytics();
    return *attribution_;
}

TrackingHelper& TrackingLog::Helper() { return TrackingHelper::Instance(); }

std::string TrackingLog::DeviceId() const {
    SettingsStore& settings = SettingsStore::Shared();
    std::string id = settings.GetString(DeviceIdKey);
    // An empty stored value counts as no identifier, so the first call writes to the settings
    // although the method is const.
    if (id.empty()) {
        id = RandomId();
        settings.SetString(DeviceIdKey, id);
    }
    return id;
}

void TrackingLog::Awake() { filePath = Paths::DataFolder() + "/" + StatFileName; }

void TrackingLog::Start() {
    Attribution().Init(attributionKey, appId, this);
    ServiceRecordFile(filePath).Load(trackingStat);
    // The answer may come after this object has gone, so the callback holds a handle and looks the
    // object up again instead of capturing this.
    Handle<TrackingLog> self(this);
    Analytics().CheckAndFixDependenciesAsync([self](const std::string& status) {
        if (TrackingLog* tracking = self.Get()) tracking->OnDependencies(status);
    });
}

void TrackingLog::OnAttributionReady(bool ok) {
    if (!ok) Log::Warning("TrackingLog: the attribution service did not start");
}

void TrackingLog::OnDependencies(const std::string& status) {
    if (status != AnalyticsService::Available) {
        Log::Error("TrackingLog: the analytics service is unavailable: " + status);
    } else {
        // The id is set before analyticsReady, because Deliver logs nothing until that flag is
        // true; no event can reach the service ahead of its user id.
        Analytics().SetUserId(DeviceId());
        analyticsReady = true;
        StartRoutine(FirstOpen());
        ComebackCheck();
    }
    Handle<TrackingLog> self(this);
    // doneInit is set whatever the status was. With an unavailable service this opens the queue so
    // that Deliver can discard the events, which would otherwise pile up. If the delayed call
    // cannot be scheduled, the flag is set at once.
    auto initialised = [self] {
        if (TrackingLog* tracking = self.Get()) tracking->doneInit = true;
    };
    if (!Async::Call(initialised, 1.0f)) initialised();
}

Routine TrackingLog::FirstOpen() {
    // True means the event went out in an earlier run; the flag is set and saved only after
    // SendEvent.
    if (trackingStat.firstOpen) {
        co_await NextFrame();
        co_return;
    }
    SendEvent("first_open");
    trackingStat.firstOpen = true;
    ServiceRecordFile(filePath).Save(trackingStat);
}

void TrackingLog::ComebackCheck() {
    auto last = DateTimeText::Parse(SettingsStore::Shared().GetString(LastPlayKey, DateTimeText::None));
    // Without a readable last play time there is nothing to measure, so no event is sent.
    if (!last) return;
    const auto away = Now() - *last;
    // The longer span is tested first so that only one event goes out: 80 hours away sends the
    // 3-day event, 30 hours the 1-day event, 23 hours none.
    if (away >= std::chrono::hours(72)) SendEvent("notification_comeback_3days");
    else if (away >= std::chrono::hours(24)) SendEvent("notification_comeback_1days");
}

// --- 2. Sending ------------------------------------------------------------------------------

void TrackingLog::SendEvent(const std::string& evt, const Params& param) {
    // Counted at the time of the call, even if the event waits or is dropped later. Names without
    // a counter are ignored by Count.
    Helper().userJourneySum.Count(evt);
    QueueAnalytics(evt, param);
    Attribution().TrackEvent(evt, ToPairs(param));
}

void TrackingLog::SendEventWithContext(const std::string& evt, const Params& param) {
    Helper().userJourneySum.Count(evt);
    QueueContext(evt, param);
}

void TrackingLog::SendAnalyticsEvent(const std::string& evt, const Params& param) {
    Helper().userJourneySum.Count(evt);
    QueueAnalytics(evt, param);
}

void TrackingLog::SendAttributionEvent(const std::string& evt, const Params& param) {
    Helper().userJourneySum.Count(evt);
    Attribution().TrackEvent(evt, ToPairs(param));
}

void TrackingLog::TrackWinLevel() {
    SendEvent("win_level");
    // Runs 1, 2, 0, so the third, sixth and ninth wins send the extra event.
    wincount = (wincount + 1) % 3;
    if (wincount == 0) SendEvent("total_loyal_user", {"3_game_finish", "1"});
}

void TrackingLog::OnChangeGameScreen(GameScreen screen) { Helper().CurrentGameScreen = screen; }

GameScreen TrackingLog::CurrentScreen() const { return TrackingHelper::Instance().CurrentGameScreen; }

std::string TrackingLog::CurrentGameScreenName() const { return TrackingHelper::Instance().CurrentGameScreenName(); }

// --- 3. Waiting events -------------------------------------------------------------------------

bool TrackingLog::ContextOpen() const { return helperFrame_ && Time::FrameCount() > *helperFrame_; }

// Strictly later than the stamp: if doneInit is first seen in frame 100, the queue opens in frame
// 101.
bool TrackingLog::AnalyticsOpen() const { return initFrame_ && Time::FrameCount() > *initFrame_; }

// The event joins the back of the queue even when it could leave at once, which keeps it behind
// those already waiting.
void TrackingLog::QueueContext(const std::string& evt, const Params& param) {
    waitingContext_.push_back({evt, param});
    if (ContextOpen()) FlushWaiting(false);
}

void TrackingLog::QueueAnalytics(const std::string& evt, const Params& param) {
    waitingAnalytics_.push_back({evt, param});
    if (AnalyticsOpen()) FlushWaiting(false);
}

void TrackingLog::FlushWaiting(bool leaving) {
    // Each stamp is taken once, at the first flush that finds its service ready, and is never
    // moved afterwards.
    if (!helperFrame_ && Helper().DoneInit()) helperFrame_ = Time::FrameCount();
    if (!initFrame_ && doneInit) initFrame_ = Time::FrameCount();
    if (leaving || ContextOpen()) {
        // The context is read at the flush, not when the event was sent, so events that waited
        // together all carry the same, later values.
        std::vector<std::string> context = Helper().ContextPairs();
        // This runs before the analytics queue is emptied, so a context event can be delivered in
        // the same call. When leaving, events move on even if the helper never became ready.
        for (; !waitingContext_.empty(); waitingContext_.pop_front()) {
            Waiting& waiting = waitingContext_.front();
            waiting.param.insert(waiting.param.end(), context.begin(), context.end());
            waitingAnalytics_.push_back(std::move(waiting));
        }
    }
    // Leaving skips the wait but still needs a ready service. Without that test a pause before the
    // dependency answer would empty the queue into Deliver, which would drop everything; this way
    // the events stay for a later flush.
    if ((leaving && analyticsReady) || AnalyticsOpen())
        for (; !waitingAnalytics_.empty(); waitingAnalytics_.pop_front())
            Deliver(waitingAnalytics_.front().evt, waitingAnalytics_.front().param);
}

void TrackingLog::Deliver(const std::string& evt, const Params& param) {
    if (analyticsReady) Analytics().LogEvent(evt, ToPairs(param));
}

void TrackingLog::Update() {
    FlushWaiting(false);
    // Waiting events need the next frames even while nothing on the screen changes.
    if (WaitingEvents() > 0)
        if (Engine* engine = Engine::Current()) engine->WakeIn(0);
}

// --- 4. Pause and quit -----------------------------------------------------------------------

void TrackingLog::OnApplicationPause(bool paused) {
    // Written on resume as well as on pause; flushing and saving happen on pause only.
    SettingsStore::Shared().SetString(LastPlayKey, DateTimeText::Format(Now()));
    if (!paused) return;
    FlushWaiting(true);
    ServiceRecordFile(filePath).Save(trackingStat);
}

void TrackingLog::OnApplicationQuit() {
    SettingsStore::Shared().SetString(LastPlayKey, DateTimeText::Format(Now()));
    FlushWaiting(true);
    ServiceRecordFile(filePath).Save(trackingStat);
}
