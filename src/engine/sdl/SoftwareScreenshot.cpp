/*
 * Draws the scenes again into a surface in memory and returns its pixels as RGBA rows without
 * gaps. SaveScreenshot writes them as a PNG and takes an empty result as failure.
 */
#include "engine/sdl/SoftwareScreenshot.h"

#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderDevice.h"

std::vector<std::uint8_t> CaptureScreen(Engine& engine) {
    const Vector2 size = engine.GetPlatform().ScreenSize();
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Warning(std::string("Screenshot surface failed: ") + SDL_GetError());
        return {};
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return {};
    {
        // The inner block destroys the device, with its textures, while their renderer still
        // exists.
        SdlRenderDevice device(renderer.get(), SdlRenderDevice::Lifetime::OnePicture);
        RenderScenes(engine, device);
        // SDL may hold draw calls back; presenting carries them out before the surface is read.
        SDL_RenderPresent(renderer.get());
    }
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Copied row by row, as the surface's pitch may be larger than width * 4.
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * width * 4],
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                    static_cast<size_t>(width) * 4);
    return pixels;
}

bool SaveScreenshot(Engine& engine, const std::string& path) {
    const Vector2 size = engine.GetPlatform().ScreenSize();
    std::vector<std::uint8_t> pixels = CaptureScreen(engine);
    if (pixels.empty()) return false;
    // Rounded exactly as in CaptureScreen, so the size matches the pixels.
    return SavePng(path, static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), pixels);
}
