/*
 * Routes each message under one mutex, either to the innermost capture or to stderr. Captures form
 * a chain: each remembers the one it replaced and puts it back when it ends. Reading or clearing
 * captured lines takes the same mutex, so threads may keep logging meanwhile.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/LogCapture.h"

namespace {
// The log's one piece of shared state, guarded by its mutex.
struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    LogCapture* capture = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Comes before the level check, so a capture also gets lines below the minimum.
    if (state.capture) {
        state.capture->Add({level, std::string(text)});
        return;
    }
    if (level < state.minimum) return;
    // The view need not end in a null character, so the precision bounds what is printed.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

// --- LogCapture ----------------------------------------------------------------
// Lives here so that it shares the log's mutex and state.

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    outer_ = State().capture;
    State().capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    // Captures must end in reverse order of creation, or this would reinstate the wrong one.
    State().capture = outer_;
}

// Takes no lock: Write already holds the mutex, which is not recursive.
void LogCapture::Add(LogLine line) { lines_.push_back(std::move(line)); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    // The copy is made under the lock, so the caller can walk it freely.
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    for (const LogLine& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(State().mutex);
    for (const LogLine& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}
