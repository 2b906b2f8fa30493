/*
 * Checks that a text file is replaced as a whole, that a failed write returns false and logs a
 * warning, and that the written hook runs after successful writes alone. The hook is global, so
 * the test that installs it also clears it.
 */
#include "engine/core/TextFile.h"

#include <filesystem>
#include <string>
#include <vector>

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
    // The parent folder does not exist, and the write must fail instead of creating it.
    EXPECT_FALSE(WriteTextFileAtomically("/nonexistent-folder/x.data", "text"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "/nonexistent-folder/x.data"));
    EXPECT_FALSE(ReadTextFile("/nonexistent-folder/x.data").has_value());
}

namespace {
// At namespace scope because the hook's lambda captures nothing and needs somewhere to record.
std::vector<std::string> written;
void RecordWrite(const std::string& path) { written.push_back(path); }
}  // namespace

// The web build flushes the browser's copy of the data folder from this hook:
// it must hear of every replaced file, once the file is complete, and of no failed write.
TEST(TextFile, WrittenHookHearsEachCompleteFileAndNoFailure) {
    TempFolder temp;
    const std::string path = temp.Path() + "/settings.json";
    written.clear();
    SetFileWrittenHook([](const std::string& file) {
        // Reading the file inside the hook proves that the new content is already in place under
        // its final name.
        EXPECT_EQ(ReadTextFile(file).value_or(""), "v");
        RecordWrite(file);
    });
    EXPECT_TRUE(WriteTextFileAtomically(path, "v"));
    EXPECT_TRUE(WriteTextFileAtomically(path, "v"));
    EXPECT_FALSE(WriteTextFileAtomically("/nonexistent-folder/x.data", "v"));
    SetFileWrittenHook(nullptr);
    EXPECT_TRUE(WriteTextFileAtomically(path, "v"));
    // Two entries: the repeated write counts although the text is unchanged, while the failed
    // write and the one after the hook was cleared do not.
    EXPECT_EQ(written, (std::vector<std::string>{path, path}));
}
