#include "engine/sdl/SdlPictureDecoder.h"

#include "engine/sdl/ImageFile.h"

std::shared_ptr<Texture> SdlPictureDecoder::FromFile(const std::string& path, PictureSize size) {
    return LoadScaledTexture(path, size);
}

std::shared_ptr<Texture> SdlPictureDecoder::FromBytes(std::shared_ptr<const Bytes> bytes, const std::string& name,
                                                      PictureSize size) {
    return LoadScaledTexture(std::move(bytes), name, size);
}
