#include "services/LogAttribution.h"

// The local log needs no key and has nothing to report to the receiver.
void LogAttribution::Init(const std::string&, const std::string&, AttributionReceiver*) {}

void LogAttribution::TrackEvent(const std::string& name, const EventPairs& values) {
    log_->Append("attribution", name, values);
}
