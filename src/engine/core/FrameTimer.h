#pragma once
// The clock of a platform that runs in real time: the time that really passed
// since the last frame began, and when the next may begin at a frame rate.
// The engine decides how much of it a frame gets (Engine::RunFrame).
//
//     FrameTimer timer(Now());
//     float elapsed = timer.Begin(Now());    // at each frame's start

class FrameTimer {
public:
    explicit FrameTimer(double start) : last_(start) {}

    float Begin(double now);
    // When the next frame may start at the target frame rate (0: at once).
    double PacedStart(int targetFrameRate) const;

private:
    double last_;
};
