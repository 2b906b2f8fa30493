#pragma once
// What the game needs of an attribution service: initialisation with a key,
// the app's id and a receiver of its callbacks, and named events.

#include <string>

#include "services/AnalyticsService.h"

class AttributionReceiver {
public:
    virtual ~AttributionReceiver() = default;
    // The service's answer to the initialisation, on the frame loop.
    virtual void OnAttributionReady(bool ok) = 0;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Init(const std::string& key, const std::string& appId, AttributionReceiver* receiver) = 0;
    virtual void TrackEvent(const std::string& name, const EventPairs& values) = 0;
};
