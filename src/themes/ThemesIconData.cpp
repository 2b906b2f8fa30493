/*
 * Looks up icons, whole pictures and unlock conditions by item number, decoding an icon once and
 * keeping it in the shared atlas.
 */
#include "themes/ThemesIconData.h"

SpritePtr ThemesIconData::IconOf(int id, PictureSize size) const {
    const std::string name = std::to_string(id);
    if (SpritePtr known = getSprite(name)) return known;
    SpritePtr icon = loadPicture ? loadPicture(id, size) : nullptr;
    // A failed decode is not stored, so the next request tries again.
    if (icon && Icon) Icon->Add(icon);
    return icon;
}

SpritePtr ThemesIconData::Picture(int id) const {
    SpritePtr whole = loadPicture ? loadPicture(id, {}) : nullptr;
    return whole ? whole : getSprite(std::to_string(id));
}

void ThemesIconData::initOrder() {
    Order.clear();
    // Three requirements give -1, 0, 1.
    for (size_t i = 0; i < TrophyRequired.size(); ++i) Order.push_back(static_cast<std::int32_t>(i) - 1);
}

std::int32_t ThemesIconData::Requirement(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= TrophyRequired.size()) return 0;
    return TrophyRequired[static_cast<size_t>(id)];
}
