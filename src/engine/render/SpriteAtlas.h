#pragma once
// Sprites by name (card faces are named by the decimal card identity).
//
//     SpriteAtlas faces("cardface0");
//     faces.AddGrid(sheet, 13, 4, names);      // cut a sheet into cells
//     SpritePtr ace = faces.GetSprite("0");    // null when unknown

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name = "") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void Add(SpritePtr sprite);
    // Cuts texture into columns x rows equal cells, row by row from the top
    // left, naming them in order; extra cells (no name left) are skipped.
    void AddGrid(const std::shared_ptr<Texture>& texture, int columns, int rows,
                 const std::vector<std::string>& names);
    SpritePtr GetSprite(const std::string& name) const;
    size_t SpriteCount() const { return sprites_.size(); }

private:
    std::string name_;
    std::map<std::string, SpritePtr> sprites_;
};
