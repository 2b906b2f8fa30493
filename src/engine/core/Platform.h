#pragma once
// What the engine needs from the machine it runs on: a clock, events and a
// screen. Two implementations: HeadlessPlatform (engine/headless/, fixed
// step, injected events, no window) and SdlPlatform (engine/sdl/, a real
// window). A platform pushes input into the engine's Input during
// PollEvents and may report pause, resume and quit through the engine.

#include "base/Vector2.h"

class Engine;

class Platform {
public:
    virtual ~Platform() = default;

    // Seconds since the last frame began (for a fixed-step platform, the step).
    virtual float BeginFrame() = 0;
    // Seconds since the platform started.
    virtual double RealSeconds() const = 0;
    virtual void PollEvents(Engine& engine) = 0;
    // Screen size in pixels.
    virtual Vector2 ScreenSize() const = 0;
    // Draws the frame, after the layout pass. True when what is on the screen
    // changed (a platform that draws nothing reports no change).
    virtual bool Present(Engine& engine) = 0;

    // For a loop in real time: blocks until the next frame may begin. Never
    // sooner than the target frame rate allows (0: no limit); when the next
    // frame is not due yet (due: real seconds, infinity for never), sleeps
    // until due or until an event arrives. A fixed-step platform returns at once.
    virtual void WaitForFrame(double /*due*/, int /*targetFrameRate*/) {}
    // True when input or window events wait to be read by PollEvents.
    virtual bool HasPendingEvents() { return false; }
    // Ends a WaitForFrame sleep soon, from any thread (a worker whose answer
    // is ready). A wake that comes while no sleep runs is kept, so the next
    // sleep ends at once: an answer stored before the wake is never missed.
    virtual void WakeFromAnyThread() {}

    // A text field takes the typing: typed text is delivered from now on, and
    // a platform with an on-screen keyboard shows it, keeping the field (its
    // box on the screen in pixels, from the top-left corner) in view.
    virtual void StartTextInput(Vector2 /*topLeft*/, Vector2 /*size*/) {}
    // The field let go: typed text stops and the keyboard goes away.
    virtual void StopTextInput() {}
};
