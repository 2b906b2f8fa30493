#pragma once
// Reading and writing picture files (PNG, and whatever SDL_image decodes).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureSize.h"

class Texture;

// The picture as a texture named after the file, or null (with a warning).
// Its pixels can be released once uploaded: they decode again (at the same size) when asked for.
std::shared_ptr<Texture> LoadTexture(const std::string& path);
std::shared_ptr<Texture> LoadScaledTexture(const std::string& path, PictureSize size);
// Encoded picture bytes (a PNG or JPEG) read from source, which reads them
// afresh on each call: the texture keeps the source, not the bytes, and reads
// them again to decode again.
std::shared_ptr<Texture> LoadScaledTexture(std::function<std::vector<std::uint8_t>()> source,
                                           const std::string& name, PictureSize size);
// Writes RGBA pixels (top row first) as a PNG file; false on failure.
bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
