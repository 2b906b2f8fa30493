#include "engine/sdl/ImageFile.h"

#include <cstring>

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlHandles.h"

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        Log::Warning("Picture unreadable: " + path + ": " + IMG_GetError());
        return nullptr;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return Texture::FromPixels(rgba->w, rgba->h, std::move(pixels), path);
}

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Warning("Cannot write picture " + path);
        return false;
    }
    return true;
}
