#pragma once
// A picture in memory: width, height and RGBA bytes (row by row, top row
// first). Textures are shared (std::shared_ptr<Texture>); render devices
// upload a texture on first use and keep their copy while it lives.
// Files are read by LoadTexture (engine/sdl/ImageFile.h); game code may also
// make textures from pixels it generates.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture : public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = "");
    // A width x height texture of one colour (channels 0..255).
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Bumped whenever the pixels change, so devices know to upload again.
    std::uint64_t Version() const { return version_; }
    void SetPixels(std::vector<std::uint8_t> rgba);

    // A render device's own copy, opaque to everyone else; the device owns
    // it, so the copy is gone once the device is.
    struct DeviceCopy {
        const void* device = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<void> handle;
    };
    mutable DeviceCopy deviceCopy;

private:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};
