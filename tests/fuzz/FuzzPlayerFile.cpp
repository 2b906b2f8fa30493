// The player's record file (player.data) as the session reads it at start:
// parsed, migrated, repaired. What it then saves must read back the same.

#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/JsonRecord.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SettingsStore.h"
#include "session/PlayerDataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFolder folder;
    LogCapture quiet;
    SettingsStore settings(folder.Fresh("player.data", FuzzText(data, size)));
    PlayerDataFiles files(folder.Path(), settings);
    PlayerStat running;
    files.LoadPlayer(running);

    FuzzExpect(files.SavePlayer(running), "the record to be saved");
    PlayerStat again;
    files.LoadPlayer(again);
    FuzzExpect(ToJsonLine(again) == ToJsonLine(running), "a saved record to read back the same");
    return 0;
}
