#pragma once
// The single entry point for analytics events.
//
// An event is a name and a flat list of text pairs (parameter name, value, ...).
// Until the analytics services exist, each event is appended as one JSON line
// to "events.log" in the data folder:
//     {"event":"play_game_mode","via":"F","params":{"mode_name":"Random"}}
// "via" names the channel: F analytics and attribution, C with context, P plain
// analytics.

#include <string>
#include <vector>

#include "runtime/MonoSingleton.h"
#include "services/GameScreen.h"

class TrackingLog : public MonoSingleton<TrackingLog> {
public:
    using Params = std::vector<std::string>;
    static constexpr const char* FileName = "events.log";

    void SendEvent(const std::string& evt, const Params& param = {});
    void SendEventWithContext(const std::string& evt, const Params& param = {});
    void SendAnalyticsEvent(const std::string& evt, const Params& param = {});

    // "ux_screenflow" with "screen_action" = action.
    void SendScreenFlow(const std::string& action) { SendEventWithContext("ux_screenflow", {"screen_action", action}); }

    void OnChangeGameScreen(GameScreen screen) { CurrentGameScreen = screen; }
    std::string CurrentGameScreenName() const { return getScreenNameByEnum(CurrentGameScreen); }

    // "win_level", and "total_loyal_user" at every third win since launch.
    void TrackWinLevel();

    GameScreen CurrentGameScreen = GameScreen::Loading;
    int wincount = 0;

private:
    void Append(const std::string& evt, const char* via, const Params& param);
};
