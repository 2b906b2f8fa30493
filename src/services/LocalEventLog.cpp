#include "services/LocalEventLog.h"

#include <fstream>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"

void LocalEventLog::Append(const std::string& service, const std::string& name, const EventPairs& parameters) {
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    Json line = {{"event", name}, {"service", service}, {"params", params}};
    {
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        if (!(out << line.dump() << '\n')) {
            Log::Warning("TrackingLog: cannot write " + path_);
            return;
        }
    }
    if (OnAppended) OnAppended();
}
