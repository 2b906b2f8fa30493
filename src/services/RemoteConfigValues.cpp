/*
 * Turns configuration documents and cache lines into maps of text, and answers lookups from them.
 * ParseDocument hands its map back without touching an object, so the caller stores it in fetched
 * and sets hasFetched; until that flag is set, Activate and ToLine ignore the fetched layer.
 * ToLine and FromLine mirror each other, and a change to one line format needs the same change in
 * the other.
 */
#include "services/RemoteConfigValues.h"

#include <charconv>

#include "base/JsonRecord.h"

namespace {
// The whole text must be consumed: "90" gives 90, while "90.5", " 90", "+90", an empty text and a
// number beyond 64 bits give nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, fault] = std::from_chars(text.data(), end, value);
    if (fault != std::errc() || at != end) return std::nullopt;
    return value;
}

// A JSON value of the document as text; nothing for arrays, objects and null.
std::optional<std::string> AsText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

bool ReadValues(const Json& object, RemoteConfigValues::Values& into) {
    if (!object.is_object()) return false;
    // Collected apart, so one value that is not a string leaves the target as it was.
    RemoteConfigValues::Values read;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().is_string()) return false;
        read[it.key()] = it.value().get<std::string>();
    }
    into = std::move(read);
    return true;
}

Json WriteValues(const RemoteConfigValues::Values& values) {
    Json object = Json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}
}  // namespace

std::optional<RemoteConfigValues::Values> RemoteConfigValues::ParseDocument(const std::string& text,
                                                                            std::string* error) {
    Json document;
    if (!ParseJson(text, document, error)) return std::nullopt;
    if (!document.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (auto it = document.begin(); it != document.end(); ++it) {
        auto value = AsText(it.value());
        if (!value) {
            if (error) *error = "the value of \"" + it.key() + "\" is not a text, number or boolean";
            return std::nullopt;
        }
        values[it.key()] = *value;
    }
    return values;
}

bool RemoteConfigValues::Activate() {
    // hasFetched stays set after activation; a second call returns false because the maps are then
    // equal. A fetched but empty map still replaces a filled active one.
    if (!hasFetched || fetched == active) return false;
    active = fetched;
    return true;
}

std::int64_t RemoteConfigValues::GetLong(const std::string& key) const {
    for (const Values* layer : {&active, &defaults}) {
        auto it = layer->find(key);
        if (it == layer->end()) continue;
        // A value that is no whole number counts as missing here: active "abc" over default "60"
        // answers 60.
        if (auto number = WholeNumber(it->second)) return *number;
    }
    return 0;
}

std::string RemoteConfigValues::ToLine() const {
    Json line = {{"version", Version}, {"fetchTime", fetchTime}, {"attemptTime", attemptTime}};
    // The key's presence is what restores hasFetched in FromLine, so an empty fetched map stays
    // distinct from none.
    if (hasFetched) line["fetched"] = WriteValues(fetched);
    line["active"] = WriteValues(active);
    return line.dump();
}

bool RemoteConfigValues::FromLine(const std::string& line) {
    Json parsed;
    if (!ParseJson(line, parsed) || !parsed.is_object()) return false;
    auto version = parsed.find("version");
    if (version == parsed.end() || *version != Version) return false;
    RemoteConfigValues read;
    // The line does not carry the defaults; without this copy the final assignment would wipe
    // them. Reading into a second object keeps this one unchanged on every early return.
    read.defaults = defaults;
    if (!ReadValues(parsed.value("active", Json::object()), read.active)) return false;
    if (parsed.contains("fetched")) {
        if (!ReadValues(parsed["fetched"], read.fetched)) return false;
        read.hasFetched = true;
    }
    // A missing or non-integer time stays 0 and does not reject the line.
    for (auto [key, field] : {std::pair{"fetchTime", &read.fetchTime}, std::pair{"attemptTime", &read.attemptTime}}) {
        auto it = parsed.find(key);
        if (it != parsed.end() && it->is_number_integer()) *field = it->get<std::int64_t>();
    }
    *this = std::move(read);
    return true;
}
