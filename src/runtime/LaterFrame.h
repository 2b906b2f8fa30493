#pragma once
// A routine wait that ends in the first frame after the one it was made in,
// wherever it starts: in a touch handler, an update, a start or a routine.
// Whatever the routine reads after it has been through the layout pass of the
// frame it started in ("wait one frame so that the layout places it"). Made
// ahead and awaited later, it does not wait when that frame has already come:
//
//     auto wait = LaterFrame();
//     ...
//     co_await wait;
//
// Started between frames (outside the frame loop, as a test may do) it ends
// in the next frame's routine pass, before that frame's layout, so tests start
// such waits from inside a frame.

#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

class LaterFrame : public RoutineWait {
public:
    LaterFrame() : frame_(Time::FrameCount()) {}
    bool await_ready() const { return Ready(); }
    bool Ready() const override { return Time::FrameCount() > frame_; }

private:
    std::uint64_t frame_;
};
