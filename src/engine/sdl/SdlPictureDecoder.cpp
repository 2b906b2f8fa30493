/*
 * Starts the PNG and JPEG readers on construction, then passes both kinds of request to the scaled
 * loaders, whose textures keep the path or source for decoding again.
 */
#include "engine/sdl/SdlPictureDecoder.h"

#include <SDL_image.h>

#include "engine/sdl/ImageFile.h"

SdlPictureDecoder::SdlPictureDecoder() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

std::shared_ptr<Texture> SdlPictureDecoder::FromFile(const std::string& path, PictureSize size) {
    return LoadScaledTexture(path, size);
}

std::shared_ptr<Texture> SdlPictureDecoder::FromSource(ByteSource source, const std::string& name,
                                                       PictureSize size) {
    return LoadScaledTexture(std::move(source), name, size);
}
