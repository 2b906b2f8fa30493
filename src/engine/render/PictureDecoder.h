#pragma once
// Turns picture files and encoded picture bytes (PNG, JPEG) into textures,
// at most at a size (PictureSize). The render layer defines it, a backend
// supplies it and the app installs it on the engine (Engine::SetPictures), so
// the screens, the themes and the asset library decode pictures without
// knowing the backend. Decoding may run on worker threads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureSize.h"

class Texture;

class PictureDecoder {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~PictureDecoder() = default;
    // The picture as a texture named after the file, or null (with a warning).
    virtual std::shared_ptr<Texture> FromFile(const std::string& path, PictureSize size) = 0;
    // The encoded bytes as a texture named name, or null (with a warning). The
    // texture keeps the bytes, so its pixels can be released and decoded again.
    virtual std::shared_ptr<Texture> FromBytes(std::shared_ptr<const Bytes> bytes, const std::string& name,
                                               PictureSize size) = 0;
};
