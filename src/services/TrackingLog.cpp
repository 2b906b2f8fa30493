#include "services/TrackingLog.h"

#include <fstream>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

void TrackingLog::SendEvent(const std::string& evt, const Params& param) { Append(evt, "F", param); }

void TrackingLog::SendEventWithContext(const std::string& evt, const Params& param) { Append(evt, "C", param); }

void TrackingLog::SendAnalyticsEvent(const std::string& evt, const Params& param) { Append(evt, "P", param); }

void TrackingLog::TrackWinLevel() {
    SendEvent("win_level");
    wincount = (wincount + 1) % 3;
    if (wincount == 0) SendEvent("total_loyal_user", {"3_game_finish", "1"});
}

void TrackingLog::Append(const std::string& evt, const char* via, const Params& param) {
    Json params = Json::object();
    for (size_t i = 0; i + 1 < param.size(); i += 2) params[param[i]] = param[i + 1];
    Json line = {{"event", evt}, {"via", via}, {"params", params}};
    std::ofstream out(Paths::DataFolder() + "/" + FileName, std::ios::app);
    if (!out) {
        Log::Warning("TrackingLog: cannot write " + std::string(FileName));
        return;
    }
    out << line.dump() << '\n';
}
