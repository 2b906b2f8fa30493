#include "engine/core/TextFile.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/LogCapture.h"

TEST(TextFile, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder temp;
    const std::string path = temp.Path() + "/player.data";
    ASSERT_TRUE(WriteTextFileAtomically(path, "old"));
    ASSERT_TRUE(WriteTextFileAtomically(path, "{\"new\":1}"));
    EXPECT_EQ(ReadTextFile(path).value(), "{\"new\":1}");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(TextFile, FailedWriteKeepsNothingAndWarns) {
    LogCapture capture;
    EXPECT_FALSE(WriteTextFileAtomically("/nonexistent-folder/x.data", "text"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "/nonexistent-folder/x.data"));
    EXPECT_FALSE(ReadTextFile("/nonexistent-folder/x.data").has_value());
}
