#include "engine/sdl/ImageFile.h"

#include <cstring>

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlHandles.h"

namespace {
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Decoded Decode(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        Log::Warning("Picture unreadable: " + path + ": " + IMG_GetError());
        return {};
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Decoded picture{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&picture.rgba[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return picture;
}
}  // namespace

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    Decoded picture = Decode(path);
    if (picture.rgba.empty()) return nullptr;
    // The file can be decoded again, so the pixels may go once a renderer holds them.
    auto again = [path] { return Decode(path).rgba; };
    return Texture::FromPixels(picture.width, picture.height, std::move(picture.rgba), path, again);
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
