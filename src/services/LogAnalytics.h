#pragma once
// The analytics service of this platform: events go to the local event log
// (and through it to the uploader). Its dependency check always succeeds, at
// the scheduler's next pass.

#include <memory>

#include "services/AnalyticsService.h"
#include "services/LocalEventLog.h"

class LogAnalytics : public AnalyticsService {
public:
    explicit LogAnalytics(std::shared_ptr<LocalEventLog> log) : log_(std::move(log)) {}

    void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> answer) override;
    void SetUserId(const std::string& id) override { userId_ = id; }
    void LogEvent(const std::string& name, const EventPairs& parameters) override;

    const std::string& UserId() const { return userId_; }

private:
    std::shared_ptr<LocalEventLog> log_;
    std::string userId_;
};
