#pragma once
// The remote configuration at start: installs the in-app defaults, sets the
// fetch settings, fetches and activates, each step once the previous one has
// completed on the frame loop. A failed step still leads to the next, so a
// failed fetch leaves the defaults (or the values activated before) in force.
//
//     RemoteConfig::Instance().FetchDataAsync(nullptr);
//     auto seconds = RemoteConfig::Instance().GetLong(RemoteConfig::InterstitialInterval);
//
// The app installs the service (SetService); until it does, one with no
// address answers the defaults.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/MonoSingleton.h"
#include "services/RemoteConfigService.h"

class RemoteConfig : public MonoSingleton<RemoteConfig, SingletonMaking::OnFirstUse> {
public:
    // The cool-down in whole seconds between interstitials.
    static constexpr const char* InterstitialInterval = "interstitial_interval";
    static constexpr const char* InterstitialIntervalDefault = "119";
    static constexpr std::int64_t FetchTimeoutMs = 0;
    static constexpr std::int64_t MinimumFetchIntervalMs = 10000;
    static constexpr std::chrono::seconds CacheExpiry = std::chrono::hours(24);

    static RemoteConfigService::Values Defaults() { return {{InterstitialInterval, InterstitialIntervalDefault}}; }

    void SetService(std::unique_ptr<RemoteConfigService> service);
    RemoteConfigService& Service();

    // Runs the chain; CallBack (may be empty) is called at its end.
    void FetchDataAsync(std::function<void()> CallBack);
    // The value by key from the service: active, else the default.
    std::int64_t GetLong(const std::string& key) { return Service().GetLong(key); }

    // True while the chain runs; chains started: for the dump and tests.
    bool fetching = false;
    int fetchCount = 0;

private:
    std::unique_ptr<RemoteConfigService> service_;
};
