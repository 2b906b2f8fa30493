#pragma once
// The local event log: every event the analytics and attribution services are
// given, one JSON line each, appended to "events.log" in the data folder:
//     {"event":"play_game_mode","service":"analytics","params":{"mode_name":"Random"},"time":1767225600}
//     {"event":"play_game_mode","service":"attribution","params":{"mode_name":"Random"},"time":1767225600}
// Parameters keep their order; "time" is Unix seconds. The upload queue
// (EventUploadQueue) sends the lines on.

#include <functional>
#include <string>

#include "services/AnalyticsService.h"

class LocalEventLog {
public:
    static constexpr const char* FileName = "events.log";

    explicit LocalEventLog(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // service: "analytics" or "attribution".
    void Append(const std::string& service, const std::string& name, const EventPairs& parameters);

    // Called after each line appended; the uploader counts them.
    std::function<void()> OnAppended;

private:
    std::string path_;
};
