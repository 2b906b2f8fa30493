/*
 * Returns the stored count, 0 at first, and stores one more for next time.
 */
#include "tools/StoredLogCounter.h"

#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"

int StoredLogCounter::TakeLogNumber() {
    SettingsStore store(Paths::DataFolder());
    const int number = store.GetInt("LogCount", 0);
    store.SetInt("LogCount", number + 1);
    return number;
}
