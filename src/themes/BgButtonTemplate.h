#pragma once
// The template of a themes-screen button: a frame (drawn by the caller's
// decorate hook, for the screens' own look), the icon in the middle, a check
// mark in the lower right corner and a lock badge (icon and trophy count) at
// the bottom. The icon is the button's target graphic.

#include <functional>

#include "base/Vector2.h"
#include "engine/core/Color.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

class SceneObject;

struct BgButtonArt {
    Vector2 size{240, 340};
    Vector2 iconBox{190, 280};
    std::function<void(SceneObject& button)> decorate;  // the frame, first in drawing order
    SpritePtr check, badge, trophy, watchAd, rate;
    Color checkColor{0.16f, 0.52f, 0.36f, 1};
    Color badgeColor{0, 0, 0, 0.72f};
    std::string font;
};

Template MakeBgButtonTemplate(const std::string& name, const BgButtonArt& art);
