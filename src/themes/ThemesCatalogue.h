#pragma once
// Our four catalogues of decorations, with icons made from the art itself:
// a small copy of each background's felt ("icons/bg<N>.png"), each card back
// ("cb/cardback<N>.png", also the back used on the table), the ace of each
// card-face set ("cf/cardface<N>/0.png") and a picture of each touch effect.
// The pictures are read when first needed; one that cannot be read leaves
// its item without an icon.
//
//   background  0 free, 1 three trophies, 2 two advertisements, 3 rating the app
//   card back   0 and 1 free, 2 two trophies, 3 six trophies
//   card face   0 classic free, 1 four colours five trophies
//   effect      0 none and 1 sparks free, 2 confetti four trophies

#include <functional>
#include <memory>
#include <string>

#include "engine/render/PictureSize.h"
#include "engine/render/Texture.h"
#include "themes/ThemesIconData.h"

struct ThemesCatalogue {
    ThemesIconData background;
    ThemesIconData cardBack;
    ThemesIconData cardFace;
    ThemesIconData effect;
};

// Reads a picture file at most at size; null when it cannot.
using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string& path, PictureSize size)>;

// The catalogues, their icons to be read from folder (the packaged resources).
ThemesCatalogue LoadThemesCatalogue(const std::string& folder, const TextureLoader& loadTexture);
