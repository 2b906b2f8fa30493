/*
 * Loads each saved file by taking its first line, parsing it and laying the result over the
 * running record, then repairing the values. Saving writes the whole record back as one line. A
 * missing file and a malformed one take separate paths: only the second is kept aside, after which
 * both leave the running values in use.
 */
#include "session/PlayerDataFiles.h"

#include <filesystem>

#include "base/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TextFile.h"
#include "session/SavedDataRepair.h"

namespace {
// A saved record must be one JSON object.
bool ParseRecord(const std::string& line, Json& parsed, std::string& error) {
    if (!ParseJson(line, parsed, &error)) return false;
    // Valid JSON such as a bare number or list is refused too, since the records are read by key.
    if (parsed.is_object()) return true;
    error = "not a JSON object";
    return false;
}
}  // namespace

PlayerDataFiles::PlayerDataFiles(const std::string& folder, SettingsStore& settings)
    : playerdataFilePath(folder + "/player.data"),
      currentGameStateFilePath(folder + "/currentGameState.data"),
      settings_(settings) {}

std::optional<std::string> PlayerDataFiles::FirstLine(const std::string& path) const {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto text = ReadTextFile(path);
    if (!text) return std::string();  // present but unreadable: handled as malformed
    // Without a line break find returns npos, and substr then yields the whole text.
    return text->substr(0, text->find('\n'));
}

void PlayerDataFiles::LoadPlayer(PlayerStat& running) {
    auto line = FirstLine(playerdataFilePath);
    Json parsed;
    std::string error;
    if (line && !ParseRecord(*line, parsed, error)) {
        // Must happen before SavePlayer below writes a new file to the same path.
        KeepFileAside(playerdataFilePath, "could not be read (" + error + ")");
        line.reset();
    }
    if (!line) {
        running.dailyDatas.Pad();
        SavePlayer(running);
        return;
    }
    PlayerStat fromFile;
    FromJson(parsed, fromFile);
    // Taken before the file overwrites running.version; fromFile exists only to learn the stored
    // version.
    int currentVersion = running.version;
    FromJson(parsed, running);
    if (fromFile.version < currentVersion) {
        running.version = currentVersion;
        // Theme choices from older data go back to the first entry, while statistics and other
        // settings are kept.
        running.setting.BgThemesIndex = 0;
        running.setting.CardBackIndex = 0;
        running.setting.CardFaceIndex = 0;
        running.setting.EffectIndex = 0;
        settings_.DeleteAll();
    }
    SavedDataRepair::RepairPlayerStat(running);
    running.dailyDatas.Pad();
}

bool PlayerDataFiles::LoadGameState(CurrentGameState& running) {
    auto line = FirstLine(currentGameStateFilePath);
    if (!line) return false;
    Json parsed;
    std::string error;
    if (!ParseRecord(*line, parsed, error)) {
        KeepFileAside(currentGameStateFilePath, "could not be read (" + error + ")");
        return false;
    }
    FromJson(parsed, running);
    SavedDataRepair::RepairGameState(running);
    return true;
}

bool PlayerDataFiles::SavePlayer(const PlayerStat& stat) const {
    return WriteTextFileAtomically(playerdataFilePath, ToJsonLine(stat) + "\n");
}

bool PlayerDataFiles::SaveGameState(const CurrentGameState& state) const {
    return WriteTextFileAtomically(currentGameStateFilePath, ToJsonLine(state) + "\n");
}
