/*
 * Measures real time between frames from one stored frame start, which also paces the next.
 */
#include "engine/core/FrameTimer.h"

#include <algorithm>

float FrameTimer::Begin(double now) {
    // A clock that steps back gives zero, not negative time.
    const double elapsed = std::max(0.0, now - last_);
    last_ = now;
    return static_cast<float>(elapsed);
}

double FrameTimer::PacedStart(int targetFrameRate) const {
    return targetFrameRate > 0 ? last_ + 1.0 / targetFrameRate : last_;
}
