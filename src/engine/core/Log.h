#pragma once
// The engine's log: one line per message with a level, written to stderr.
//
//     Log::Warning("Pool empty: " + name);
//
// Lines below the minimum level (Info by default) are dropped. Tests capture
// lines with a LogCapture (engine/core/LogCapture.h) instead of printing them.
// Safe to call from any thread (the solver's worker logs too).

#include <string>
#include <string_view>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static const char* LevelName(LogLevel level);
};
