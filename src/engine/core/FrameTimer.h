#pragma once
// The time of each frame for a platform that runs in real time. While frames
// follow one another a frame's time is what really passed, at most 1/3 s, so
// that a hitch does not make animations jump; after the loop slept on
// purpose (nothing moved) it is all the time that passed, so that game time,
// the play clock and timers stay exact across sleeps.
//
//     FrameTimer timer(Now());
//     float delta = timer.Begin(Now());      // at each frame's start
//     timer.MarkSlept();                     // when the loop slept until an event or a timer

class FrameTimer {
public:
    static constexpr double MaximumFrameTime = 1.0 / 3.0;

    explicit FrameTimer(double start) : last_(start) {}

    float Begin(double now);
    void MarkSlept() { slept_ = true; }
    // When the next frame may start at the target frame rate (0: at once).
    double PacedStart(int targetFrameRate) const;

private:
    double last_;
    bool slept_ = false;
};
