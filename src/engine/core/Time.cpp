/*
 * Answers the static time queries from the current engine's clock, looked up afresh at each call.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace {
const FrameClock& Clock() {
    // With no engine current, queries read this clock, whose fields are all zero.
    static const FrameClock stopped;
    Engine* engine = Engine::Current();
    return engine ? engine->Clock() : stopped;
}
}  // namespace

float Time::DeltaTime() { return Clock().deltaTime; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
double Time::TimeSinceStart() { return Clock().time; }
double Time::RealTimeSinceStart() { return Clock().realTime; }
std::uint64_t Time::FrameCount() { return Clock().frameCount; }
