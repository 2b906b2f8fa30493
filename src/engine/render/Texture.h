#pragma once
// A picture in memory: width, height and RGBA bytes (row by row, top row
// first). Textures are shared (std::shared_ptr<Texture>); render devices
// upload a texture on first use and keep their copy while it lives.
// Files are read by LoadTexture (engine/sdl/ImageFile.h); game code may also
// make textures from pixels it generates.
//
// A texture that knows how to make its pixels again (a picture file) lets go
// of them once a lasting device copy exists (ReleasePixels), so a picture is
// held once, by the renderer; whoever asks for the pixels later (a software
// screenshot, an upload to another renderer) gets them decoded again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Makes the pixels again, e.g. by decoding the picture's file once more.
    using PixelSource = std::function<std::vector<std::uint8_t>()>;

    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = "", PixelSource source = {});
    // A width x height texture of one colour (channels 0..255).
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // The pixels, made again from the source when they were released; empty
    // (with a warning) when that fails.
    const std::vector<std::uint8_t>& Pixels() const;
    // False while the pixels are released.
    bool HoldsPixels() const { return !pixels_.empty(); }
    // Drops the pixels when a source can make them again (otherwise keeps them).
    void ReleasePixels() const;
    // Bumped whenever the pixels change, so devices know to upload again.
    std::uint64_t Version() const { return version_; }
    // New pixels of the same size; the source no longer describes them, so they stay held.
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
    size_t ByteCount() const { return static_cast<size_t>(width_) * height_ * 4; }

    int width_ = 0;
    int height_ = 0;
    std::string name_;
    mutable std::vector<std::uint8_t> pixels_;
    PixelSource source_;
    std::uint64_t version_ = 1;
};
