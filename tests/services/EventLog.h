#pragma once
// Reads back the analytics events that TrackingLog appended to a data folder's
// events.log, for tests that check what was reported.

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/JsonRecord.h"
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
