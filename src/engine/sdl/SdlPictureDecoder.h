#pragma once
// The picture decoder of the SDL backend: SDL_image reads files and bytes.
// Made on the main thread, it starts SDL_image's PNG and JPEG readers, whose
// start-up is not safe to race, so decodes on any thread find them started.

#include "engine/render/PictureDecoder.h"

class SdlPictureDecoder : public PictureDecoder {
public:
    SdlPictureDecoder();

    std::shared_ptr<Texture> FromFile(const std::string& path, PictureSize size) override;
    std::shared_ptr<Texture> FromSource(ByteSource source, const std::string& name, PictureSize size) override;
};
