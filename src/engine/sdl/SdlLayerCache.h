#pragma once
// Keeps the still part of the screen as a picture on the renderer, so that a
// frame in which only its last draws changed (a card dragged over a table
// that does not move, the drag layer being drawn last) costs one copy of that
// picture plus the draws that changed, instead of every draw of the table.
//
// The layer is the longest run of leading commands that the frame shares
// with the frame shown before it; it is used for as long as later frames
// begin with it, and made again when they stop doing so or when a longer run
// has settled. Frames that share too little draw everything as before.

#include <vector>

#include "engine/render/FrameRecorder.h"
#include "engine/sdl/SdlHandles.h"

class SdlRenderDevice;

class SdlLayerCache {
public:
    // Layers shorter than this are not worth a picture of the screen.
    static constexpr size_t MinimumCommands = 8;

    explicit SdlLayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Draws frame on device, which draws on renderer; last is the frame shown before.
    void Draw(const DrawList& frame, const DrawList& last, SdlRenderDevice& device);
    // Commands the current layer holds (0: none).
    size_t LayerCommands() const { return layer_.commands.size(); }

private:
    Uint32 PictureFormat() const;
    bool Holds(const DrawList& frame) const;
    bool Capture(const DrawList& frame, size_t count, SdlRenderDevice& device);

    SDL_Renderer* renderer_;
    SdlTexturePtr picture_;
    int width_ = 0, height_ = 0;
    DrawList layer_;
};
