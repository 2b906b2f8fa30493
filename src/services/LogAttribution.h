#pragma once
// The attribution service of this platform: its events go to the local event
// log marked "attribution".

#include <memory>

#include "services/AttributionService.h"
#include "services/LocalEventLog.h"

class LogAttribution : public AttributionService {
public:
    explicit LogAttribution(std::shared_ptr<LocalEventLog> log) : log_(std::move(log)) {}

    void Init(const std::string& key, const std::string& appId, AttributionReceiver* receiver) override;
    void TrackEvent(const std::string& name, const EventPairs& values) override;

private:
    std::shared_ptr<LocalEventLog> log_;
};
