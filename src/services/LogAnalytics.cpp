/*
 * Passes events to the local log under "analytics", and answers the dependency check directly if
 * Async::Call declines the reply.
 */
#include "services/LogAnalytics.h"

#include "services/Async.h"

void LogAnalytics::CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> answer) {
    if (!answer) return;
    auto reply = [answer] { answer(Available); };
    if (!Async::Call(reply)) reply();
}

void LogAnalytics::LogEvent(const std::string& name, const EventPairs& parameters) {
    log_->Append("analytics", name, parameters);
}
