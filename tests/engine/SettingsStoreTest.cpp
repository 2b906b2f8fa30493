/*
 * Writes settings through one store and reads them through another on the same folder, so the
 * values checked have been through the file. Further cases cover missing keys, deletion, an
 * unreadable file and the shared store, which depends on the global data folder.
 */
#include "engine/core/SettingsStore.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Paths.h"
#include "engine/core/TextFile.h"

class SettingsStoreTest : public ::testing::Test {
protected:
    std::string File() const { return temp.Path() + "/" + SettingsStore::FileName; }
    TempFolder temp;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    {
        // The inner scope destroys this store before the next one opens, as a restart would.
        SettingsStore store(temp.Path());
        store.SetInt("sessionCount", 7);
        store.SetString("lastSessionDay", "2024-05-01 10:00:00");
        store.SetInt("ad_game_played", -1);
    }
    SettingsStore reopened(temp.Path());
    EXPECT_EQ(reopened.GetInt("sessionCount"), 7);
    // The default differs from the stored -1, so a lost value would show up as 5.
    EXPECT_EQ(reopened.GetInt("ad_game_played", 5), -1);
    EXPECT_EQ(reopened.GetString("lastSessionDay"), "2024-05-01 10:00:00");
}

TEST_F(SettingsStoreTest, MissingOrOtherKindKeysGiveTheDefault) {
    SettingsStore store(temp.Path());
    store.SetString("LastPlay", "null");
    // The key exists but holds a string, so the integer read falls back to 3 while HasKey still
    // reports it.
    EXPECT_EQ(store.GetInt("LastPlay", 3), 3);
    EXPECT_EQ(store.GetString("nothing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("nothing"), 0);
    EXPECT_TRUE(store.HasKey("LastPlay"));
}

TEST_F(SettingsStoreTest, DeleteAllAndDeleteKeyArePersisted) {
    {
        SettingsStore store(temp.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteKey("a");
    }
    {
        SettingsStore store(temp.Path());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
    }
    EXPECT_FALSE(SettingsStore(temp.Path()).HasKey("b"));
}

TEST_F(SettingsStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Cut off after the colon, so it cannot be parsed as JSON.
    ASSERT_TRUE(WriteTextFileAtomically(File(), "{\"sessionCount\":"));
    LogCapture capture;
    SettingsStore store(temp.Path());
    EXPECT_FALSE(store.HasKey("sessionCount"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Settings file unreadable"));
    EXPECT_EQ(ReadTextFile(File() + ".corrupt").value(), "{\"sessionCount\":");
    store.SetInt("sessionCount", 1);
    // The first store is still alive here, so SetInt must have written the file without waiting
    // for destruction.
    EXPECT_EQ(SettingsStore(temp.Path()).GetInt("sessionCount"), 1);
}

TEST_F(SettingsStoreTest, SharedStoreFollowsTheDataFolder) {
    TempFolder other;
    Paths::SetDataFolder(temp.Path());
    SettingsStore::Shared().SetInt("LogCount", 4);
    Paths::SetDataFolder(other.Path());
    EXPECT_FALSE(SettingsStore::Shared().HasKey("LogCount"));
    Paths::SetDataFolder(temp.Path());
    EXPECT_EQ(SettingsStore::Shared().GetInt("LogCount"), 4);
    // The data folder is global state; resetting it keeps later tests from using a temporary
    // folder that is about to be removed.
    Paths::ResetToDefaults();
}
