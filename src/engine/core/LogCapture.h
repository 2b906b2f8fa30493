#pragma once
// Records log lines while it lives, for tests that check what was logged.
//
//     LogCapture capture;
//     DoSomethingThatWarns();
//     EXPECT_TRUE(capture.Contains("Pool empty"));
//
// While a capture is alive, lines go to it (all levels, Debug included) and
// not to stderr. Captures nest: the innermost one receives the lines.

#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some captured line contains text (at the given level, if any).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLine line);

    LogCapture* outer_ = nullptr;
    std::vector<LogLine> lines_;
};
