#pragma once
// Reads back the analytics events that TrackingLog appended to a data folder's
// events.log, for tests that check what was reported.

#include <fstream>
#include <string>
#include <vector>

#include "base/JsonRecord.h"
#include "engine/core/Engine.h"
#include "services/TrackingHelper.h"
#include "services/TrackingLog.h"

// Runs frames until TrackingLog and its helper are ready, so that what a test
// sends from then on is in the log at once.
inline void MakeTrackingReady(Engine& engine) {
    TrackingLog& tracking = TrackingLog::Instance();
    TrackingHelper& helper = TrackingHelper::Instance();
    for (int i = 0; i < 600 && !(tracking.doneInit && helper.DoneInit()); ++i) engine.RunFrame();
    engine.RunFrames(2);
}

// The "screen_action" values of the "ux_screenflow" events, in order.
inline std::vector<std::string> ScreenActionsIn(const std::string& folder) {
    std::vector<std::string> actions;
    std::ifstream log(folder + "/events.log");
    for (std::string line; std::getline(log, line);) {
        Json event = Json::parse(line);
        if (event["event"] == "ux_screenflow") actions.push_back(event["params"]["screen_action"]);
    }
    return actions;
}

// One line of the event log: the service it went to, the event and its pairs in order.
struct LoggedEvent {
    std::string service;
    std::string event;
    std::vector<std::string> pairs;
};

inline std::vector<LoggedEvent> EventsIn(const std::string& folder) {
    std::vector<LoggedEvent> events;
    std::ifstream log(folder + "/events.log");
    for (std::string line; std::getline(log, line);) {
        Json parsed = Json::parse(line);
        LoggedEvent event{parsed["service"], parsed["event"], {}};
        for (auto it = parsed["params"].begin(); it != parsed["params"].end(); ++it) {
            event.pairs.push_back(it.key());
            event.pairs.push_back(it.value());
        }
        events.push_back(std::move(event));
    }
    return events;
}

// The analytics events of that name, in order.
inline std::vector<LoggedEvent> AnalyticsEventsIn(const std::string& folder, const std::string& name) {
    std::vector<LoggedEvent> found;
    for (auto& event : EventsIn(folder))
        if (event.service == "analytics" && event.event == name) found.push_back(std::move(event));
    return found;
}
