#pragma once
// Sessions, play time and the lifetime summary `UserJourneySum` in
// "/TrackingUserJourney.data"; the context pairs most events carry; the five
// user-journey events at the start of every session.
//
// A session starts at launch on a new day, and at a return to the app after a
// pause of at least 30 minutes or on another day. The summary is read at
// creation and written at every pause and at quit.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/MonoSingleton.h"
#include "services/GameScreen.h"
#include "services/UserJourneyEvents.h"
#include "services/UserJourneySum.h"

class TrackingHelper : public MonoSingleton<TrackingHelper, SingletonMaking::OnFirstUse> {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* FileName = "TrackingUserJourney.data";
    static constexpr const char* SessionCountKey = "sessionCount";
    static constexpr const char* LastSessionDayKey = "lastSessionDay";
    static constexpr const char* LastSessionPauseTimeKey = "lastSessionPauseTime";
    static constexpr std::chrono::minutes NewSessionPause{30};

    UserJourneySum userJourneySum;
    int sessionCount = 0;
    float session_time_float = 0;
    GameScreen CurrentGameScreen = GameScreen::Loading;
    std::string game_time;
    std::string tracking_uid;
    std::string tracking_username;
    bool doneCaculateSessionTime = false;
    bool doneGetGameTime = false;
    bool doneInit = false;
    std::string filePath;
    // Journeys started since launch, for the dump and tests.
    int journeysStarted = 0;

    // Set by the app before the first frame: the clock, the boot sequence's
    // end and what the player owns.
    Clock Now = std::chrono::system_clock::now;
    std::function<bool()> BootDone;
    std::function<OwnedThemes()> Owned;

    bool DoneInit() const { return doneCaculateSessionTime && doneGetGameTime; }
    int session_time() const { return static_cast<int>(session_time_float); }
    std::string CurrentGameScreenName() const { return getScreenNameByEnum(CurrentGameScreen); }
    // "session", "session_time", "game_screen", "game_time", in that order.
    std::vector<std::string> ContextPairs() const;

    // The hour sent as "game_time": two digits, rounded to the nearest hour.
    static std::string GameTime(int hour, int minute);

    // Counts a deal in its level counter ("gameplay_level_id_daily", ...).
    void AddJourneyCount(const std::string& counter);
    void trackUserJourney();
    void Save() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void CountSession();
    void StoreLeaving();
    Routine Journey();
};
