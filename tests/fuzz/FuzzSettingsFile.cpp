// The stored key-value settings (settings.json) as the store opens them.
// A file the store itself writes after a change must open without being
// moved aside.

#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFolder folder;
    LogCapture quiet;
    const std::string name = SettingsStore::FileName;
    SettingsStore store(folder.Fresh(name, FuzzText(data, size)));
    store.SetInt("fuzz", store.GetInt("fuzz") + 1);
    const int expected = store.GetInt("fuzz");

    const bool corruptBefore = folder.Exists(name + ".corrupt");
    SettingsStore reopened(folder.Path());
    FuzzExpect(folder.Exists(name + ".corrupt") == corruptBefore, "the store to read the file it wrote");
    FuzzExpect(reopened.GetInt("fuzz") == expected, "a value set to survive reopening");
    return 0;
}
