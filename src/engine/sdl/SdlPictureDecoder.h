#pragma once
// The picture decoder of the SDL backend: SDL_image reads files and bytes.

#include "engine/render/PictureDecoder.h"

class SdlPictureDecoder : public PictureDecoder {
public:
    std::shared_ptr<Texture> FromFile(const std::string& path, PictureSize size) override;
    std::shared_ptr<Texture> FromBytes(std::shared_ptr<const Bytes> bytes, const std::string& name,
                                       PictureSize size) override;
};
