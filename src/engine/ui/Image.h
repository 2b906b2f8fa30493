#pragma once
// Shows a sprite stretched to its object's size, tinted by its colour; with
// no sprite it fills the rectangle with the colour. Touchable by default.

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

class Image : public Graphic {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    // Sizes the object to the sprite's pixel size (one layout unit per pixel).
    void SetNativeSize();

    void Draw(const DrawContext& context) const override;

private:
    SpritePtr sprite_;
};
