/*
 * Decodes pictures through SDL_image into tightly packed RGBA bytes, reduced to a goal size but
 * not enlarged. Files and in-memory bytes meet in one Decode, which converts the format, shrinks
 * and copies the rows out. The loaders hand the result to Texture together with a closure that
 * repeats the same decode, so released pixels come back at the same size while the source is
 * unchanged. SavePng goes the other way, from bytes to a file.
 */
#include "engine/sdl/ImageFile.h"

#include <algorithm>
#include <cmath>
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

// The scale that brings a width x height picture to size (at most 1).
double ScaleFor(int width, int height, PictureSize size) {
    // A goal without both sides positive means full size, which is how LoadTexture asks for it.
    if (size.width <= 0 || size.height <= 0) return 1;
    const double across = double(size.width) / width, down = double(size.height) / height;
    // A 400 x 200 picture with goal 100 x 100 has ratios 0.25 and 0.5: cover takes 0.5 and gives
    // 200 x 100, otherwise 0.25 gives 100 x 50.
    return std::min(1.0, size.cover ? std::max(across, down) : std::min(across, down));
}

// Halves while the picture stays at least twice the goal (each halving
// averages 2 x 2 pixels), then stretches linearly the rest of the way, so a
// large reduction stays smooth.
SurfacePtr Shrink(SurfacePtr picture, int width, int height) {
    // From 1000 to 200 wide the passes give 500 and 250, if the height allows; half of 250 is
    // below the goal, so the last stretch does the rest.
    while (picture->w / 2 >= width && picture->h / 2 >= height) {
        SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, picture->w / 2, picture->h / 2, 32, SDL_PIXELFORMAT_RGBA32));
        // A failed step returns the picture as far as it got, so callers must read the size from
        // the surface, not from the goal.
        if (!half || SDL_SoftStretchLinear(picture.get(), nullptr, half.get(), nullptr) != 0) return picture;
        picture = std::move(half);
    }
    if (picture->w == width && picture->h == height) return picture;
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!exact || SDL_SoftStretchLinear(picture.get(), nullptr, exact.get(), nullptr) != 0) return picture;
    return exact;
}

// The picture read by IMG_Load_RW from source (closed by it); name names it in a warning.
Decoded Decode(SDL_RWops* source, const std::string& name, PictureSize size) {
    SurfacePtr loaded(source ? IMG_Load_RW(source, 1) : nullptr);
    if (!loaded) {
        Log::Warning("Picture unreadable: " + name + ": " + IMG_GetError());
        return {};
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    // Frees the first surface before scaling, so that it does not add to the memory the smaller
    // copies need.
    loaded.reset();
    const double scale = ScaleFor(rgba->w, rgba->h, size);
    if (scale < 1) {
        // A very thin picture could round to zero: height 1 at scale 0.1 becomes 0, which is
        // raised to 1.
        const int width = std::max(1, static_cast<int>(std::lround(rgba->w * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(rgba->h * scale)));
        rgba = Shrink(std::move(rgba), width, height);
    }
    Decoded picture{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    // Surface rows may be padded, so the source advances by pitch while the packed result advances
    // by width * 4.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&picture.rgba[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return picture;
}

Decoded Decode(const std::string& path, PictureSize size) { return Decode(SDL_RWFromFile(path.c_str(), "rb"), path, size); }

Decoded Decode(const std::vector<std::uint8_t>& bytes, const std::string& name, PictureSize size) {
    // SDL reads these bytes in place, so they must outlive the decode; a temporary passed by the
    // caller lasts until the call returns.
    return Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name, size);
}
}  // namespace

std::shared_ptr<Texture> LoadTexture(const std::string& path) { return LoadScaledTexture(path, {}); }

std::shared_ptr<Texture> LoadScaledTexture(const std::string& path, PictureSize size) {
    Decoded picture = Decode(path, size);
    if (picture.rgba.empty()) return nullptr;
    // The file can be decoded again, so the pixels may go once a renderer holds them.
    auto again = [path, size] { return Decode(path, size).rgba; };
    return Texture::FromPixels(picture.width, picture.height, std::move(picture.rgba), path, again);
}

std::shared_ptr<Texture> LoadScaledTexture(std::function<std::vector<std::uint8_t>()> source,
                                           const std::string& name, PictureSize size) {
    if (!source) return nullptr;
    Decoded picture = Decode(source(), name, size);
    if (picture.rgba.empty()) return nullptr;
    auto again = [source = std::move(source), name, size] { return Decode(source(), name, size).rgba; };
    return Texture::FromPixels(picture.width, picture.height, std::move(picture.rgba), name, again);
}

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    // The surface borrows the caller's pixels without copying them; saving just reads them, which
    // is why the const_cast is acceptable.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Warning("Cannot write picture " + path);
        return false;
    }
    return true;
}
