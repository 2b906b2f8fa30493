/*
 * Records the scenes into one draw list, compares it with the list shown last, and swaps the two
 * once presented.
 */
#include "engine/render/ShownFrame.h"

#include <utility>

#include "engine/render/SceneRenderer.h"

bool ShownFrame::Record(Engine& engine, Vector2 outputSize) {
    FrameRecorder recorder(outputSize, std::move(recorded_));
    RenderScenes(engine, recorder);
    recorded_ = recorder.Take();
    return redraw_ || !(recorded_ == shown_);
}

void ShownFrame::MarkShown() {
    std::swap(shown_, recorded_);
    redraw_ = false;
}
