#pragma once
// The picture types a bundle serves: a texture (one encoded picture of the
// bundle) and a sprite atlas (every picture of the bundle, one sprite each,
// named after its asset). Pictures travel as encoded bytes (PNG, JPEG) and are
// decoded by the engine's picture decoder at most at the size the request
// asks for (LM_AssetT::Set_PictureSize), on up to four worker threads for an
// atlas: its pictures decode together in a fraction of the time.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/PictureSize.h"
#include "engine/render/SpriteAtlas.h"
#include "lumoras/AssetBundle.h"
#include "lumoras/LM_AssetT.h"

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

class LM_PictureAssets {
public:
    // The picture asset named name (any one when name is empty and the bundle
    // holds one); null when there is none or it does not decode.
    static TexturePtr Picture(const AssetBundle& bundle, const std::string& name, PictureSize size);
    // Every picture asset as a sprite; nothing when one does not decode.
    static std::optional<SpriteAtlasPtr> Atlas(const AssetBundle& bundle, const std::string& atlasName,
                                               PictureSize size);
};
