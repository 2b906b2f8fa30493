#pragma once
// A routine wait that ends in the first frame after the one it was made in,
// whether it is awaited from an update, a start or between frames:
//
//     auto wait = LaterFrame();
//     co_await wait;

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

inline Until LaterFrame() {
    const auto frame = Time::FrameCount();
    return Until([frame] { return Time::FrameCount() > frame; });
}
