/*
 * Picks the platform name at compile time and lets SetName replace it at run time.
 */
#include "lumoras/LM_Platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

std::string RunningPlatform() {
#if defined(__ANDROID__)
    // Tested before Linux, because Android compilers define __linux__ as well.
    return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "OSX";
#endif
#elif defined(_WIN32)
    return "Windows";
#elif defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__linux__)
    return "Linux";
#else
    return "";
#endif
}

std::string& Current() {
    // Set on first use, so static initialisers elsewhere can already ask for it.
    static std::string name = RunningPlatform();
    return name;
}

}  // namespace

const std::string& LM_Platform::Name() { return Current(); }

void LM_Platform::SetName(const std::string& name) { Current() = name.empty() ? RunningPlatform() : name; }
