/*
 * Keeps sprites in a map under their own names, added singly or cut from a sheet; lookups share
 * ownership.
 */
#include "engine/render/SpriteAtlas.h"

void SpriteAtlas::Add(SpritePtr sprite) {
    // std::move is a cast here, so the name is read before the pointer empties; a repeated name
    // replaces the earlier sprite.
    if (sprite) sprites_[sprite->name] = std::move(sprite);
}

void SpriteAtlas::AddGrid(const std::shared_ptr<Texture>& texture, int columns, int rows,
                          const std::vector<std::string>& names) {
    if (!texture || columns <= 0 || rows <= 0) return;
    // Whole-number division: a sheet 100 pixels wide in 13 columns gives 7-pixel cells, leaving 9
    // pixels unused.
    const int cellWidth = texture->Width() / columns, cellHeight = texture->Height() / rows;
    size_t next = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns && next < names.size(); ++column) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = names[next++];
            sprite->texture = texture;
            sprite->x = column * cellWidth;
            sprite->y = row * cellHeight;
            sprite->width = cellWidth;
            sprite->height = cellHeight;
            Add(std::move(sprite));
        }
}

SpritePtr SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}
