#pragma once
// Reading and writing the two saved files of the data folder:
//   player.data            one JSON line of PlayerStat
//   currentGameState.data  one JSON line of CurrentGameState
//
// Reading overwrites the running record, so keys missing from a file keep the
// running values. Files are written atomically (temporary file, then rename).
// A file that cannot be read or parsed is kept aside as
// "<name>.corrupt-<unix time>" with a warning, and the running record goes on
// with its current values; nothing the player had is deleted.

#include <optional>
#include <string>

#include "model/CurrentGameState.h"
#include "session/PlayerStat.h"

class SettingsStore;

class PlayerDataFiles {
public:
    // settings: the stored key-value settings that an older data version wipes.
    PlayerDataFiles(const std::string& folder, SettingsStore& settings);

    std::string playerdataFilePath;
    std::string currentGameStateFilePath;

    // Creates player.data from the running record on a first start; otherwise reads
    // it, migrates an older data version and pads the daily lists to 372 entries.
    void LoadPlayer(PlayerStat& running);
    // Reads the saved game into the running record; false when there is none.
    bool LoadGameState(CurrentGameState& running);

    bool SavePlayer(const PlayerStat& stat) const;
    bool SaveGameState(const CurrentGameState& state) const;

private:
    // The first line of a file, or nothing when it is missing.
    std::optional<std::string> FirstLine(const std::string& path) const;

    SettingsStore& settings_;
};
