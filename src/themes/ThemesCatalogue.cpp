#include "themes/ThemesCatalogue.h"

#include <vector>

namespace {
// Fills one catalogue: requirements, the natural display order, and the icon
// of item n from pathOf(n).
ThemesIconData Catalogue(std::vector<std::int32_t> required, const std::function<std::string(int)>& pathOf,
                         const std::string& folder, const TextureLoader& loadTexture) {
    ThemesIconData data;
    data.TrophyRequired = std::move(required);
    for (size_t n = 0; n < data.TrophyRequired.size(); ++n) {
        const int id = static_cast<int>(n);
        data.Order.push_back(id);
        if (!loadTexture) continue;
        if (auto texture = loadTexture(folder + "/" + pathOf(id)))
            data.Icon->Add(Sprite::Whole(texture, std::to_string(id)));
    }
    return data;
}

std::string EffectPicture(int id) {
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
