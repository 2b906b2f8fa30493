/*
 * Sets each folder by hand and then checks the defaults, which come from the environment and from
 * the place of the executable. Asking for a folder may also create it.
 */
#include "engine/core/Paths.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "TempFolder.h"

class PathsTest : public ::testing::Test {
protected:
    // The overrides are shared by the whole process and would otherwise leak into later tests.
    void TearDown() override { Paths::ResetToDefaults(); }
    TempFolder temp;
};

TEST_F(PathsTest, OverridesAreUsedWithoutTrailingSlashAndDataFolderIsCreated) {
    Paths::SetDataFolder(temp.Path() + "/data/");
    Paths::SetDocumentsFolder(temp.Path() + "/docs");
    Paths::SetApplicationDataFolder(temp.Path() + "/app");
    Paths::SetResourcesFolder(temp.Path() + "/res");
    EXPECT_EQ(Paths::DataFolder(), temp.Path() + "/data");
    EXPECT_EQ(Paths::DocumentsFolder(), temp.Path() + "/docs");
    EXPECT_EQ(Paths::ApplicationDataFolder(), temp.Path() + "/app");
    EXPECT_EQ(Paths::ResourcesFolder(), temp.Path() + "/res");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() + "/data"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() + "/app"));
}

TEST_F(PathsTest, DefaultsFollowTheXdgVariablesAndEmptyOverrideRestoresThem) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the text that getenv returned; afterwards the
    // old pointer is tested for null but not read.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    Paths::SetDataFolder("/elsewhere");
    Paths::SetDataFolder("");
    EXPECT_EQ(Paths::DataFolder(), temp.Path() + "/solitaire");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(PathsTest, ResourcesDefaultToAFolderNextToTheExecutable) {
    // On Linux this link names the running program, whatever the working directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Paths::ResourcesFolder(), (exe.parent_path() / "resources").string());
}
