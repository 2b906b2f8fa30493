#pragma once
// The catalogue of one kind of decoration: the icons, the unlock condition of
// each item and the display order.
//
// TrophyRequired[n] is item n's condition: >= 0 the trophies needed (0 free);
// RateToUnlock (-1000) unlocked by rating the app; any other -k unlocked by
// watching advertisements, k being the number the player is told. Order lists
// the item numbers in display order, one button each.
//
// Icons are decoded when first asked for, at the size they are shown; the
// full picture of an item (the card back on the table) is decoded apart.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureSize.h"
#include "engine/render/SpriteAtlas.h"

struct ThemesIconData {
    static constexpr std::int32_t RateToUnlock = -1000;

    // Icons by item number in decimal ("0", "1", ...), as they have been decoded.
    std::shared_ptr<SpriteAtlas> Icon = std::make_shared<SpriteAtlas>("icons");
    // Decodes item id's picture at most at size (a zero size: whole); null when it cannot.
    std::function<SpritePtr(int id, PictureSize size)> loadPicture;
    std::vector<std::int32_t> TrophyRequired;
    std::vector<std::int32_t> Order;

    SpritePtr getSprite(const std::string& name) const { return Icon ? Icon->GetSprite(name) : nullptr; }
    // Item id's icon: decoded within size and kept the first time it is asked for.
    SpritePtr IconOf(int id, PictureSize size) const;
    // Item id's whole picture, or its icon when there is no picture to decode.
    SpritePtr Picture(int id) const;
    // Data preparation: Order = -1, 0, 1, ... (one entry per TrophyRequired entry).
    void initOrder();
    // TrophyRequired[id], or 0 for an item the list does not cover.
    std::int32_t Requirement(int id) const;
};
