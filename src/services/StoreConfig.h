#pragma once
// The stored service configuration: the enciphered text of one AdsConfig
// JSON object. adsConfig() deciphers and parses it on first use and answers
// the same record afterwards; a text that cannot be deciphered or parsed
// gives an empty record (with a warning), so the services it feeds stay off.

#include <functional>
#include <optional>
#include <string>

#include "services/AdsConfig.h"

class StoreConfig {
public:
    // Turns the stored text into the JSON text; nothing when it cannot.
    using Decipher = std::function<std::optional<std::string>(const std::string& text, std::string* error)>;

    StoreConfig() = default;
    StoreConfig(std::string text, Decipher decipher)
        : adsConfigText(std::move(text)), decipher_(std::move(decipher)) {}

    std::string adsConfigText;
    bool inited = false;

    const AdsConfig& adsConfig();

private:
    AdsConfig _adsConfig;
    Decipher decipher_;
};
