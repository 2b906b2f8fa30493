#pragma once
// Stored key-value settings: integers and texts by key, kept in one JSON file
// ("settings.json") in the data folder and saved atomically on every change,
// so a value set survives a crash or a restart.
//
//     SettingsStore& store = SettingsStore::Shared();
//     int milestone = store.GetInt("loading_milestone", 0);
//     store.SetInt("loading_milestone", 1);
//
// Shared() is the store of Paths::DataFolder(); it reopens itself when the data
// folder is changed (tests). A key holds one kind of value: reading an integer
// key as text (or the reverse) gives the default. An unreadable file is moved
// aside to "settings.json.corrupt" with a warning and the store starts empty.
// Main thread only.

#include <map>
#include <string>
#include <variant>

class SettingsStore {
public:
    static constexpr const char* FileName = "settings.json";

    // Opens (or starts) the store kept in folder.
    explicit SettingsStore(std::string folder);

    static SettingsStore& Shared();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& Folder() const { return folder_; }

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void Save() const;
    void Put(const std::string& key, Value value);

    std::string folder_;
    std::map<std::string, Value> values_;
};
