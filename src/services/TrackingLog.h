#pragma once
// The single entry point for analytics events.
//
// An event is a name and a flat list of text pairs (parameter name, value, ...;
// a last name without a value is dropped). Three ways to send one:
//   SendEvent            analytics, and at once the attribution service;
//   SendEventWithContext analytics, once the helper is ready, with its context
//                        pairs appended (session, session_time, game_screen, game_time);
//   SendAnalyticsEvent   analytics only;
//   SendAttributionEvent the attribution service only, at once.
// Analytics events wait until the service's dependency check has answered and
// a second has passed (doneInit), then one frame more; with the service
// unavailable they are dropped. Waiting events are delivered at quit rather
// than lost. Each event sent also moves the journey counter of its name.
//
// At start: the attribution service is initialised, "/trackingStat.data" is
// read (see ServiceRecordFile), the dependency check is asked for; a ready
// service gets the device's id, "first_open" once per installation and the
// comeback events ("LastPlay" at least 3 days, else 1 day, ago).

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/MonoSingleton.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "services/GameScreen.h"
#include "services/TrackingStat.h"

class TrackingHelper;

class TrackingLog : public MonoSingleton<TrackingLog, SingletonMaking::OnFirstUse>, public AttributionReceiver {
public:
    using Params = std::vector<std::string>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* FileName = "events.log";
    static constexpr const char* StatFileName = "trackingStat.data";
    static constexpr const char* LastPlayKey = "LastPlay";
    static constexpr const char* DeviceIdKey = "deviceUniqueIdentifier";

    // Installed by the app before the first frame; until then both services
    // write to the local event log of the data folder.
    void SetServices(std::unique_ptr<AnalyticsService> analytics, std::unique_ptr<AttributionService> attribution);
    std::string attributionKey;
    std::string appId = "solitaire";
    Clock Now = std::chrono::system_clock::now;
    // The device's identifier: a random one made once and kept in the settings.
    std::string DeviceId() const;

    void SendEvent(const std::string& evt, const Params& param = {});
    void SendEventWithContext(const std::string& evt, const Params& param = {});
    void SendAnalyticsEvent(const std::string& evt, const Params& param = {});
    void SendAttributionEvent(const std::string& evt, const Params& param = {});
    // "ux_screenflow" with "screen_action" = action.
    void SendScreenFlow(const std::string& action) { SendEventWithContext("ux_screenflow", {"screen_action", action}); }
    // "win_level", and "total_loyal_user" at every third win since launch.
    void TrackWinLevel();

    void OnChangeGameScreen(GameScreen screen);
    GameScreen CurrentScreen() const;
    std::string CurrentGameScreenName() const;

    bool analyticsReady = false;
    bool doneInit = false;
    TrackingStat trackingStat;
    int wincount = 0;
    std::string filePath;

    // Events waiting for the services, for the dump and tests.
    std::size_t WaitingEvents() const { return waitingContext_.size() + waitingAnalytics_.size(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnAttributionReady(bool ok) override;

private:
    struct Waiting {
        std::string evt;
        Params param;
    };
    AnalyticsService& Analytics();
    AttributionService& Attribution();
    TrackingHelper& Helper();
    void OnDependencies(const std::string& status);
    void ComebackCheck();
    Routine FirstOpen();
    void QueueAnalytics(const std::string& evt, const Params& param);
    void QueueContext(const std::string& evt, const Params& param);
    void Deliver(const std::string& evt, const Params& param);
    // Sends what may go now; leaving (pause, quit) sends everything a ready service can take.
    void FlushWaiting(bool leaving);
    bool ContextOpen() const;
    bool AnalyticsOpen() const;

    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AttributionService> attribution_;
    std::deque<Waiting> waitingContext_;
    std::deque<Waiting> waitingAnalytics_;
    // The frames in which doneInit and the helper's DoneInit were first seen.
    std::optional<std::uint64_t> initFrame_;
    std::optional<std::uint64_t> helperFrame_;
};
