#pragma once
// The remote configuration over HTTP: a GET of one JSON document of key-value
// pairs (see RemoteConfigValues) from the game's server, with the fetched and
// active values cached in a file of the data folder.
//
// A fetch answers from the cache while its last successful fetch is younger
// than the expiry asked for, and does not reach the network again within the
// minimum fetch interval of the last attempt. No address, a server that is
// down, slow (beyond requestLimitSeconds) or answers something other than such
// a document fails the fetch and changes nothing: the defaults, or the values
// activated before, keep answering.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "services/RemoteConfigService.h"
#include "services/RemoteConfigValues.h"

class HttpRemoteConfig : public RemoteConfigService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* CacheFileName = "remoteConfig.data";

    // url: the document's address, empty for none; cachePath: the cache file.
    HttpRemoteConfig(std::string url, std::string cachePath, double requestLimitSeconds = 10);

    void SetDefaultsAsync(Values defaults, Done done) override;
    void SetConfigSettingsAsync(RemoteConfigSettings settings, Done done) override;
    void FetchAsync(std::chrono::seconds cacheExpiry, Done done) override;
    void ActivateAsync(Done done) override;
    std::int64_t GetLong(const std::string& key) const override;

    Clock Now = std::chrono::system_clock::now;

private:
    std::int64_t UnixNow() const;
    void Request(Done done);
    // Takes a finished request's document into the fetched values.
    bool TakeAnswer(const std::string& error, const std::string& body);
    void SaveCache() const;

    std::string url_;
    std::string cachePath_;
    double requestLimitSeconds_;
    RemoteConfigSettings settings_;
    // Shared with the request in flight, which may outlive this service.
    std::shared_ptr<RemoteConfigValues> values_;
};
