#pragma once
// A platform on a clock the test controls, for the loop that sleeps: waiting
// for a frame moves the clock on instead of sleeping (to the paced start of
// the next frame, or to the due time when the loop may sleep), unless
// injected input is pending; frames run back to back last 1/60 s. Frames
// are timed by the real platforms' FrameTimer and drawing is recorded as the
// window does, so a change on the screen counts. A wait that could only end
// with input ends the run (Stuck).

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/FrameTimer.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/ShownFrame.h"

class FakeClockPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;

    // Frames run without a wait in between (a script's frames) last 1/60 s.
    float BeginFrame() override {
        now_ = std::max(now_, timer_.PacedStart(60));
        return timer_.Begin(now_);
    }
    double RealSeconds() const override { return now_; }
    bool Present(Engine& engine) override {
        if (!shown_.Record(engine, ScreenSize())) return false;
        shown_.MarkShown();
        ++presented;
        return true;
    }
    void WaitForFrame(double due, int targetFrameRate) override {
        now_ = std::max(now_, timer_.PacedStart(targetFrameRate));
        if (due <= now_ || HasPendingEvents()) return;
        if (due == std::numeric_limits<double>::infinity()) {
            stuck = true;
            return;
        }
        now_ = due;
        ++sleeps;
    }

    // Steps the engine's real-time loop until the clock reaches seconds, or
    // until it would wait for input.
    int StepUntil(Engine& engine, double seconds) {
        int frames = 0;
        stuck = false;
        while (now_ < seconds && !stuck) {
            engine.Step();
            ++frames;
        }
        return frames;
    }

    int sleeps = 0;
    int presented = 0;
    bool stuck = false;

private:
    double now_ = 0;
    FrameTimer timer_{0};
    ShownFrame shown_;
};
