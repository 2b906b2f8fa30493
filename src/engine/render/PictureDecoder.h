#pragma once
// Turns picture files and encoded picture bytes (PNG, JPEG) into textures,
// at most at a size (PictureSize). The render layer defines it, a backend
// supplies it and the app installs it on the engine (Engine::SetPictures), so
// the screens, the themes and the asset library decode pictures without
// knowing the backend. Decoding may run on worker threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureSize.h"

class Texture;

class PictureDecoder {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Reads a picture's encoded bytes afresh each time it is called (empty
    // when they cannot be read), e.g. an asset from its bundle's file.
    using ByteSource = std::function<Bytes()>;

    virtual ~PictureDecoder() = default;
    // The picture as a texture named after the file, or null (with a warning).
    virtual std::shared_ptr<Texture> FromFile(const std::string& path, PictureSize size) = 0;
    // The bytes read from source as a texture named name, or null (with a
    // warning). The texture keeps the source, not the bytes: once its pixels
    // are released, it reads and decodes them again when they are asked for.
    virtual std::shared_ptr<Texture> FromSource(ByteSource source, const std::string& name, PictureSize size) = 0;
};
