/*
 * Builds the table's pictures in two steps: Fallback fills the whole set with plain 4 x 4 sprites,
 * and Load starts from that set and swaps in each picture the loader can supply. A missing file
 * therefore costs only its own picture.
 */
#include "table/TableArt.h"

#include "engine/render/Texture.h"

namespace {
SpritePtr Solid(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Sprite::Whole(Texture::Solid(4, 4, r, g, b, a), name);
}

void Replace(SpritePtr& sprite, const std::string& folder, const std::string& file,
             const TableArt::TextureLoader& loader) {
    if (SpritePtr loaded = Sprite::Whole(loader(folder + "/" + file), file)) sprite = loaded;
}
}  // namespace

TableArt TableArt::Fallback() {
    TableArt art;
    // Faces are pushed in ID order, so the index is the card ID, and Load relies on all 52 being
    // there.
    for (int id = 0; id < 52; ++id) {
        // Suits 0 and 1 a cool white, 2 and 3 a warm one, so colours tell apart.
        const bool warm = id % 4 >= 2;
        // ID 5 gives 5 % 4 = 1, cool (250, 250, 255); ID 6 gives 2, warm (250, 236, 236).
        art.cardFaces.push_back(Solid(std::to_string(id), 250, warm ? 236 : 250, warm ? 236 : 255));
    }
    art.cardBack = Solid("cardback0", 40, 70, 160);
    art.slotPile = Solid("slot_pile", 255, 255, 255, 40);
    art.slotFoundation = Solid("slot_foundation", 255, 255, 255, 60);
    art.stockEmpty = Solid("stock_empty", 255, 255, 255, 80);
    art.stockBlock = Solid("stock_block", 120, 30, 30, 120);
    art.glow = Solid("glow", 255, 240, 120, 110);
    const std::uint8_t suitRed[4] = {200, 200, 255, 255};
    for (int suit = 0; suit < 4; ++suit)
        art.particles[static_cast<size_t>(suit)] = Solid("particle_" + std::to_string(suit), suitRed[suit], 220, 120);
    art.spark = Solid("spark", 255, 250, 200);
    return art;
}

TableArt TableArt::Load(const std::string& folder, const TextureLoader& loader) {
    TableArt art = Fallback();
    if (!loader) return art;
    for (int id = 0; id < 52; ++id)
        Replace(art.cardFaces[static_cast<size_t>(id)], folder, "cf/cardface0/" + std::to_string(id) + ".png", loader);
    Replace(art.cardBack, folder, "cb/cardback0.png", loader);
    Replace(art.slotPile, folder, "table/slot_pile.png", loader);
    Replace(art.slotFoundation, folder, "table/slot_foundation.png", loader);
    Replace(art.stockEmpty, folder, "table/stock_empty.png", loader);
    Replace(art.stockBlock, folder, "table/stock_block.png", loader);
    Replace(art.glow, folder, "table/glow.png", loader);
    for (int suit = 0; suit < 4; ++suit)
        Replace(art.particles[static_cast<size_t>(suit)], folder, "fx/particle_" + std::to_string(suit) + ".png",
                loader);
    Replace(art.spark, folder, "fx/spark.png", loader);
    return art;
}
