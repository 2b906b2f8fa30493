#include "engine/core/FrameTimer.h"

#include <algorithm>
#include <utility>

float FrameTimer::Begin(double now) {
    const double elapsed = std::max(0.0, now - last_);
    last_ = now;
    const bool slept = std::exchange(slept_, false);
    return static_cast<float>(slept ? elapsed : std::min(elapsed, MaximumFrameTime));
}

double FrameTimer::PacedStart(int targetFrameRate) const {
    return targetFrameRate > 0 ? last_ + 1.0 / targetFrameRate : last_;
}
