/*
 * Deciphers, parses and caches the advertising configuration in one lazy call.
 */
#include "services/StoreConfig.h"

#include "base/JsonRecord.h"
#include "engine/core/Log.h"

const AdsConfig& StoreConfig::adsConfig() {
    if (inited) return _adsConfig;
    // Set before the work, so a failure is remembered too: later calls neither retry nor warn
    // again, and a text assigned afterwards is not read.
    inited = true;
    if (adsConfigText.empty()) return _adsConfig;
    std::string error = "no way to decipher it";
    std::optional<std::string> json = decipher_ ? decipher_(adsConfigText, &error) : std::nullopt;
    Json parsed;
    if (json && ParseJson(*json, parsed, &error)) {
        if (parsed.is_object()) {
            FromJson(parsed, _adsConfig);
            return _adsConfig;
        }
        error = "not a JSON object";
    }
    Log::Warning("StoreConfig: the service configuration cannot be read (" + error + ")");
    return _adsConfig;
}
