/*
 * Builds textures whose byte count must match their size, and lets the bytes be dropped and made
 * again through an optional source. Pixels, ReleasePixels and SetPixels share the pixel buffer and
 * the source, so an empty buffer means released or failed.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name,
                                             PixelSource source) {
    // The cast widens before multiplying, so a large picture does not overflow int; 2 x 2 needs 16
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Warning("Texture pixels do not match its size: " + name);
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->name_ = std::move(name);
    texture->pixels_ = std::move(rgba);
    texture->source_ = std::move(source);
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return FromPixels(width, height, std::move(pixels), "solid");
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (pixels_.empty() && source_) {
        pixels_ = source_();
        if (pixels_.size() != ByteCount()) {
            Log::Warning("Texture pixels cannot be made again: " + name_);
            // Leaving the buffer empty makes the next call try the source again.
            pixels_.clear();
        }
    }
    return pixels_;
}

void Texture::ReleasePixels() const {
    // Swapping with a temporary frees the storage, which clear() would keep.
    if (source_) std::vector<std::uint8_t>().swap(pixels_);
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != ByteCount()) {
        Log::Warning("Texture pixels do not match its size: " + name_);
        return;
    }
    pixels_ = std::move(rgba);
    // Otherwise a later release would bring the old picture back.
    source_ = nullptr;
    ++version_;
}
