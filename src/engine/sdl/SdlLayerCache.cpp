#include "engine/sdl/SdlLayerCache.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlRenderDevice.h"

// The window's own pixel format where there is one, so that the software
// renderer copies the picture to the window without converting each pixel.
Uint32 SdlLayerCache::PictureFormat() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : SDL_PIXELFORMAT_UNKNOWN;
    return format == SDL_PIXELFORMAT_UNKNOWN ? SDL_PIXELFORMAT_RGBA32 : format;
}

bool SdlLayerCache::Holds(const DrawList& frame) const {
    return !layer_.commands.empty() && frame.CommonPrefix(layer_) == layer_.commands.size();
}

// Draws the first count commands into the picture (made again when the screen's size changed).
bool SdlLayerCache::Capture(const DrawList& frame, size_t count, SdlRenderDevice& device) {
    const int width = static_cast<int>(frame.outputSize.x), height = static_cast<int>(frame.outputSize.y);
    if (!picture_ || width != width_ || height != height_) {
        picture_.reset(SDL_CreateTexture(renderer_, PictureFormat(), SDL_TEXTUREACCESS_TARGET, width, height));
        width_ = width;
        height_ = height;
        if (!picture_) {
            Log::Warning(std::string("No layer picture, every draw is made each frame: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, picture_.get()) != 0) return false;
    device.BeginFrame(frame.clear);
    frame.Draw(device, 0, count);
    SDL_SetRenderTarget(renderer_, nullptr);
    layer_.clear = frame.clear;
    layer_.outputSize = frame.outputSize;
    layer_.commands.assign(frame.commands.begin(), frame.commands.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void SdlLayerCache::Draw(const DrawList& frame, const DrawList& last, SdlRenderDevice& device) {
    // The part of this frame that has not changed since the last: made the
    // layer when the current one no longer fits or a longer one has settled.
    const size_t still = frame.CommonPrefix(last);
    const bool holds = Holds(frame);
    if (!holds || still >= layer_.commands.size() + MinimumCommands) {
        layer_.commands.clear();
        if (still >= MinimumCommands && !Capture(frame, still, device)) layer_.commands.clear();
    }
    if (layer_.commands.empty()) {
        frame.Replay(device);
        return;
    }
    SDL_RenderCopy(renderer_, picture_.get(), nullptr, nullptr);
    frame.Draw(device, layer_.commands.size(), frame.commands.size());
    device.EndFrame();
}
