#pragma once
// The values of the remote configuration and their cache file.
//
// Three layers answer a key, the first that has it: the active values, then
// the in-app defaults. Fetched values wait beside them until activated. The
// cache file keeps the fetched and active values across starts, one JSON line:
//     {"version":1,"fetchTime":1767225600,"attemptTime":1767225600,
//      "fetched":{"interstitial_interval":"90"},"active":{"interstitial_interval":"90"}}
// Times are Unix seconds; 0 means never.
//
// A configuration document is one JSON object of keys to texts, numbers or
// booleans: {"interstitial_interval": 90}. Values are kept as text.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class RemoteConfigValues {
public:
    using Values = std::map<std::string, std::string>;
    static constexpr int Version = 1;

    Values defaults;
    Values fetched;
    Values active;
    bool hasFetched = false;
    std::int64_t fetchTime = 0;
    std::int64_t attemptTime = 0;

    // The values of a document, or nothing with the fault in *error.
    static std::optional<Values> ParseDocument(const std::string& text, std::string* error);

    // Makes the fetched values active; false when they were active already.
    bool Activate();
    // The active value, else the default, as a whole number; 0 when neither is one.
    std::int64_t GetLong(const std::string& key) const;

    std::string ToLine() const;
    // Takes the cache line's values; false (values unchanged) for a damaged
    // line or another version.
    bool FromLine(const std::string& line);
};
