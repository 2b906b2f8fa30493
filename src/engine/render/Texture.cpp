#include "engine/render/Texture.h"

#include "engine/core/Log.h"

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Warning("Texture pixels do not match its size: " + name);
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->name_ = std::move(name);
    texture->pixels_ = std::move(rgba);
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

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Warning("Texture pixels do not match its size: " + name_);
        return;
    }
    pixels_ = std::move(rgba);
    ++version_;
}
