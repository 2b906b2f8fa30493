#pragma once
// The pictures the table shows. Load reads them from the packaged resources
// (file names below, relative to the resources folder); anything missing is
// replaced by a plain coloured stand-in, so the table always has something to
// draw, and tests need no files at all (Fallback).
//
//   cf/cardface0/<ID>.png   card faces 0..51      table/slot_pile.png, table/slot_foundation.png
//   cb/cardback0.png        card back             table/stock_empty.png, table/stock_block.png
//   table/glow.png          hint glow             fx/particle_<suit>.png, fx/spark.png
//
// The background behind the table belongs to the themes, not to the table.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class Texture;

struct TableArt {
    std::vector<SpritePtr> cardFaces;  // by card ID
    SpritePtr cardBack;
    SpritePtr slotPile;
    SpritePtr slotFoundation;
    SpritePtr stockEmpty;
    SpritePtr stockBlock;
    SpritePtr glow;
    std::array<SpritePtr, 4> particles;  // by suit
    SpritePtr spark;

    using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string& path)>;

    static TableArt Fallback();
    // Reads every picture through loader (a path under folder); a null texture
    // keeps the stand-in.
    static TableArt Load(const std::string& folder, const TextureLoader& loader);
};
