#pragma once
// What the game needs of an analytics service: a dependency check answered
// later on the frame loop, a user id, and named events with text parameters.

#include <functional>
#include <string>
#include <utility>
#include <vector>

using EventPairs = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    // The check's answer names the service's status; only this one is success.
    static constexpr const char* Available = "Available";

    virtual ~AnalyticsService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> answer) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name, const EventPairs& parameters) = 0;
};
