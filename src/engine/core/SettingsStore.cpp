/*
 * Holds integers and texts in a map and mirrors that map to one JSON file. The constructor loads
 * the file once; from then on reads are answered from memory, and a change rewrites the whole
 * file. Both setters go through Put, which decides whether a write is needed.
 */
#include "engine/core/SettingsStore.h"

#include <cstdio>
#include <memory>

#include "base/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/TextFile.h"

// File format: one JSON object, integers as numbers and texts as strings,
// {"loading_milestone":1,"lastSessionDay":"2024-05-01 10:00:00"}.

SettingsStore::SettingsStore(std::string folder) : folder_(std::move(folder)) { Load(); }

// The data folder is compared with the open store's on every call, and a different one replaces
// the store. That destroys the old object, so call Shared() anew instead of keeping the reference
// across a folder change.
SettingsStore& SettingsStore::Shared() {
    static std::unique_ptr<SettingsStore> shared;
    const std::string folder = Paths::DataFolder();
    if (!shared || shared->folder_ != folder) shared = std::make_unique<SettingsStore>(folder);
    return *shared;
}

void SettingsStore::Load() {
    const std::string path = folder_ + "/" + FileName;
    std::optional<std::string> text = ReadTextFile(path);
    // A missing file, as on a first run, leaves the map empty without a warning.
    if (!text) return;
    Json parsed;
    if (!ParseJson(*text, parsed) || !parsed.is_object()) {
        Log::Warning("Settings file unreadable, starting with empty settings: " + path);
        // The next Save would replace the unreadable file, so its bytes are moved out of the way
        // first.
        std::rename(path.c_str(), (path + ".corrupt").c_str());
        return;
    }
    // Values of other kinds, such as 1.5, true or null, are skipped and so vanish from the file at
    // the next Save.
    for (auto& [key, value] : parsed.items()) {
        if (value.is_number_integer())
            values_[key] = static_cast<int>(value.get<std::int64_t>());
        else if (value.is_string())
            values_[key] = value.get<std::string>();
    }
}

void SettingsStore::Save() const {
    Json out = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value))
            out[key] = *number;
        else
            out[key] = std::get<std::string>(value);
    }
    WriteTextFileAtomically(folder_ + "/" + FileName, out.dump());
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when the key holds a text, where std::get would throw.
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::Put(const std::string& key, Value value) {
    auto it = values_.find(key);
    // An equal value costs no disk write. The kind counts in the comparison, so the integer 1 does
    // replace the text "1".
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    Save();
}

void SettingsStore::SetInt(const std::string& key, int value) { Put(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void SettingsStore::DeleteKey(const std::string& key) {
    // erase returns the number of keys removed, so deleting an absent key leaves the file alone.
    if (values_.erase(key) != 0) Save();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    Save();
}
