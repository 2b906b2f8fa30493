#include "runtime/TvnAssert.h"

#include <csignal>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void TvnAssert::True(bool /*condition*/, const std::string& /*message*/) {}

void TvnAssert::True(bool condition, const std::string& message, const SceneObject* owner) {
    if (condition) return;
    if (s_onConditionFailed && !s_onConditionFailed(message, owner)) return;
    Log::Error("Exception: " + message + (owner ? " (on '" + owner->Name() + "')" : std::string()));
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

void TvnAssert::SetConditionalDelegate(OnConditionFailed handler) { s_onConditionFailed = std::move(handler); }

// A process being traced names its tracer in /proc/self/status; elsewhere the
// file is missing and no debugger is assumed.
bool TvnAssert::DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}
