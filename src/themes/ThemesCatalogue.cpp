/*
 * Builds the four catalogues from short requirement lists and a path rule for each kind, reading
 * no picture yet: each catalogue keeps a closure that loads one through loadTexture when an icon
 * or whole picture is asked for.
 */
#include "themes/ThemesCatalogue.h"

#include <vector>

namespace {
// Fills one catalogue: requirements, the natural display order, and the
// picture of item n read from pathOf(n) when it is needed.
ThemesIconData Catalogue(std::vector<std::int32_t> required, std::function<std::string(int)> pathOf,
                         const std::string& folder, const TextureLoader& loadTexture) {
    ThemesIconData data;
    data.TrophyRequired = std::move(required);
    for (size_t n = 0; n < data.TrophyRequired.size(); ++n) data.Order.push_back(static_cast<int>(n));
    // Without a loader loadPicture stays empty; IconOf and Picture test for that before calling
    // it.
    if (loadTexture)
        data.loadPicture = [folder, pathOf = std::move(pathOf), loadTexture](int id, PictureSize size) {
            // The sprite is named by its item number because IconOf later looks it up in the atlas
            // under that name.
            return Sprite::Whole(loadTexture(folder + "/" + pathOf(id), size), std::to_string(id));
        };
    return data;
}

std::string EffectPicture(int id) {
    // Indexed by item number, so it needs one entry for each of the three effect requirements
    // below.
    static const char* const pictures[] = {"ui/icon_close.png", "fx/spark.png", "fx/particle_1.png"};
    return pictures[id];
}
}  // namespace

ThemesCatalogue LoadThemesCatalogue(const std::string& folder, const TextureLoader& loadTexture) {
    constexpr std::int32_t Rate = ThemesIconData::RateToUnlock;
    ThemesCatalogue catalogue;
    catalogue.background = Catalogue({0, 3, -2, Rate}, [](int n) { return "icons/bg" + std::to_string(n) + ".png"; },
                                     folder, loadTexture);
    catalogue.cardBack = Catalogue({0, 0, 2, 6}, [](int n) { return "cb/cardback" + std::to_string(n) + ".png"; },
                                   folder, loadTexture);
    catalogue.cardFace = Catalogue({0, 5}, [](int n) { return "cf/cardface" + std::to_string(n) + "/0.png"; },
                                   folder, loadTexture);
    catalogue.effect = Catalogue({0, 0, 4}, EffectPicture, folder, loadTexture);
    return catalogue;
}
