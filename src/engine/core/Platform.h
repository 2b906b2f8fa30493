#pragma once
// What the engine needs from the machine it runs on: a clock, events and a
// screen. Two implementations: HeadlessPlatform (engine/headless/, fixed
// step, injected events, no window) and SdlPlatform (engine/sdl/, a real
// window). A platform pushes input into the engine's Input during
// PollEvents and may report pause, resume and quit through the engine.

#include "engine/core/Vector2.h"

class Engine;

class Platform {
public:
    virtual ~Platform() = default;

    // Game time of the frame about to run, in seconds. A real-time platform
    // waits here as needed to keep the target frame rate (0: as fast as possible).
    virtual float BeginFrame(int targetFrameRate) = 0;
    // Seconds since the platform started.
    virtual double RealSeconds() const = 0;
    virtual void PollEvents(Engine& engine) = 0;
    // Screen size in pixels.
    virtual Vector2 ScreenSize() const = 0;
    // Draws the frame, after the layout pass.
    virtual void Present(Engine& engine) = 0;
};
