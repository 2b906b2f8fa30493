// The game in progress (currentGameState.data) as the session reads it at
// start: parsed and repaired. What it then saves must read back the same.

#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/JsonRecord.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SettingsStore.h"
#include "session/PlayerDataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFolder folder;
    LogCapture quiet;
    SettingsStore settings(folder.Fresh("currentGameState.data", FuzzText(data, size)));
    PlayerDataFiles files(folder.Path(), settings);
    CurrentGameState running;
    if (!files.LoadGameState(running)) return 0;

    FuzzExpect(files.SaveGameState(running), "the game to be saved");
    CurrentGameState again;
    FuzzExpect(files.LoadGameState(again), "a saved game to be read");
    FuzzExpect(ToJsonLine(again) == ToJsonLine(running), "a saved game to read back the same");
    return 0;
}
