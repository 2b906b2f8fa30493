#pragma once
// The picture types a bundle serves: a texture (one encoded picture of the
// bundle) and a sprite atlas (every picture of the bundle, one sprite each,
// named after its asset). Pictures travel as encoded bytes (PNG, JPEG) and are
// decoded by the engine's picture decoder at most at the size the request
// asks for (LM_AssetT::Set_PictureSize). Both run on any thread (the bundle
// loader runs them on a worker, so frames go on and a background and a
// card-face set decode side by side); an atlas spreads its pictures over up
// to four more workers where the platform has threads. A texture keeps its
// bundle, not its bytes: when its pixels must be made again (after they were
// released to the renderer), it reads them from the bundle's file.

#include <memory>
#include <string>

#include "engine/render/PictureSize.h"
#include "engine/render/SpriteAtlas.h"
#include "lumoras/AssetBundle.h"
#include "lumoras/LM_AssetT.h"

class PictureDecoder;

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

class LM_PictureAssets {
public:
    // The engine's picture decoder, or null (with a warning); main thread.
    static PictureDecoder* Decoder();
    // The picture asset named name (any one when name is empty and the bundle
    // holds one); null when there is none or it does not decode.
    static TexturePtr Picture(PictureDecoder& decoder, const AssetBundlePtr& bundle, const std::string& name,
                              PictureSize size);
    // Every picture asset as a sprite; null when there is none or one does not decode.
    static SpriteAtlasPtr Atlas(PictureDecoder& decoder, const AssetBundlePtr& bundle, const std::string& atlasName,
                                PictureSize size);
};
