/*
 * Checks that a LogCapture keeps the level and text of logged lines, and that captures nest.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

TEST(Log, CaptureRecordsEveryLevelWithItsText) {
    LogCapture capture;
    Log::Debug("d");
    Log::Warning("Pool empty: CardPrefab");
    Log::Error("e");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[1].text, "Pool empty: CardPrefab");
    // The search matches part of a line, and the level has to match as well.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Pool empty"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "Pool empty"));
}

TEST(Log, InnermostCaptureReceivesLinesAndOuterResumesAfter) {
    LogCapture outer;
    {
        // While it lives, this capture takes the lines instead of the outer one; its destructor
        // hands them back.
        LogCapture inner;
        Log::Info("inner line");
        EXPECT_TRUE(inner.Contains("inner line"));
    }
    Log::Info("outer line");
    EXPECT_FALSE(outer.Contains("inner line"));
    EXPECT_TRUE(outer.Contains("outer line"));
}
