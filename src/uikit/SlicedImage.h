#pragma once
// An image drawn in nine parts, so that a small rounded picture stretches to
// any size without stretching its corners: the corners keep `border` layout
// units (taken from `sourceBorder` pixels of the sprite), the edges stretch
// along one axis and the middle along both. Without a sprite it fills its
// rectangle with its colour, like an image.

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

class SlicedImage : public Graphic {
public:
    SpritePtr sprite;
    int sourceBorder = 0;  // sprite pixels kept at each edge
    float border = 0;      // layout units those pixels take

    void Draw(const DrawContext& context) const override;
};
