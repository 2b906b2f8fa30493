#pragma once
// Keeps the still part of the screen as a picture on the renderer, so that a
// frame in which only a few draws changed (a card dragged over a table and
// strips that do not move) costs one copy of that picture plus the draws
// that changed, instead of every draw of the screen.
//
// The layer is the run of leading commands that the frame shares with the
// frame shown before it, plus the run of trailing ones when what changed in
// between touches none of their pixels (then the order between the two does
// not matter). It is used for as long as later frames fit it, and made again
// when they stop doing so or when a longer still part has settled. Frames
// that share too little draw everything as before.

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
    size_t LayerCommands() const { return prefix_.commands.size() + suffix_.commands.size(); }

    // A screen rectangle that holds every pixel a command may touch.
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool Meets(const Box& other) const;
    };

private:
    Uint32 PictureFormat() const;
    bool Holds(const DrawList& frame) const;
    bool MiddleMeets(const DrawList& frame, size_t from, size_t to, const std::vector<Box>& boxes) const;
    bool Capture(const DrawList& frame, size_t head, size_t tail, SdlRenderDevice& device);

    SDL_Renderer* renderer_;
    SdlTexturePtr picture_;
    int width_ = 0, height_ = 0;
    DrawList prefix_;
    DrawList suffix_;
    std::vector<Box> suffixBoxes_;
};
