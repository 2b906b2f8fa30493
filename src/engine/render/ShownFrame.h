#pragma once
// Remembers the frame last put on the screen, so that a platform draws and
// presents a new frame only when it would show something else.
//
//     if (shown.Record(engine, device.OutputSize())) {
//         shown.Recorded().Replay(device);
//         present();
//         shown.MarkShown();
//     }

#include "base/Vector2.h"
#include "engine/render/FrameRecorder.h"

class Engine;

class ShownFrame {
public:
    // Records what the loaded scenes draw now; true when it differs from the
    // frame shown last, or when the screen must be drawn again anyway.
    bool Record(Engine& engine, Vector2 outputSize);
    // The frame just recorded; valid until the next Record.
    const DrawList& Recorded() const { return recorded_; }
    // The frame on the screen (its textures may have died since).
    const DrawList& Shown() const { return shown_; }
    // The recorded frame is now the one on the screen.
    void MarkShown();
    // The screen lost what it showed (exposed, resized): draw the next frame.
    void Invalidate() { redraw_ = true; }

private:
    DrawList shown_;
    DrawList recorded_;
    bool redraw_ = true;
};
