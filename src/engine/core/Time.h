#pragma once
// The frame clock of the running engine.
//
// DeltaTime is the game time of the current frame (1/60 s in headless runs);
// TimeSinceStart sums it. RealTimeSinceStart is wall-clock time since the
// engine started (in headless runs it advances by the same fixed step, so
// tests stay exact). FrameCount counts frames from 1 (0 before the first).

#include <cstdint>

struct FrameClock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double realTime = 0;
    std::uint64_t frameCount = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double RealTimeSinceStart();
    static std::uint64_t FrameCount();
};
