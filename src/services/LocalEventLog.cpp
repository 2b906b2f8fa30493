/*
 * Turns each event into a line of JSON, appends it to the log and then tells the listener.
 */
#include "services/LocalEventLog.h"

#include <chrono>
#include <fstream>

#include "base/JsonRecord.h"
#include "engine/core/Log.h"

void LocalEventLog::Append(const std::string& service, const std::string& name, const EventPairs& parameters) {
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    Json line = {{"event", name}, {"service", service}, {"params", params}, {"time", std::int64_t(seconds)}};
    {
        // The inner block closes the stream, and so flushes the line, before OnAppended runs; a
        // listener that reads the file then finds it.
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        if (!(out << line.dump() << '\n')) {
            Log::Warning("TrackingLog: cannot write " + path_);
            return;
        }
    }
    if (OnAppended) OnAppended();
}
