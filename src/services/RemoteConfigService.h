#pragma once
// What the game needs of a remote configuration service: in-app defaults, fetch
// settings, a fetch that may answer from a cache younger than the expiry asked
// for, activation of the fetched values, and reading an active value by key.
// Every operation completes later, on the frame loop, with a success flag.
// Before the first activation the defaults answer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct RemoteConfigSettings {
    // 0: no limit of the caller's; the backend keeps its own bound.
    std::int64_t fetchTimeoutMs = 0;
    // Fetches that would reach the network sooner than this after the last one
    // answer from what was fetched before.
    std::int64_t minimumFetchIntervalMs = 0;
};

class RemoteConfigService {
public:
    using Done = std::function<void(bool ok)>;
    using Values = std::map<std::string, std::string>;

    virtual ~RemoteConfigService() = default;

    virtual void SetDefaultsAsync(Values defaults, Done done) = 0;
    virtual void SetConfigSettingsAsync(RemoteConfigSettings settings, Done done) = 0;
    virtual void FetchAsync(std::chrono::seconds cacheExpiry, Done done) = 0;
    // ok is true when the fetched values differed from the active ones and now answer.
    virtual void ActivateAsync(Done done) = 0;
    // The active value (else the default) read as a whole number; 0 when there
    // is none or it is not a number.
    virtual std::int64_t GetLong(const std::string& key) const = 0;
};
