#pragma once
// Reads back the analytics events that TrackingLog appended to a data folder's
// events.log, for tests that check what was reported.

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/JsonRecord.h"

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
