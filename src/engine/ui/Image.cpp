/*
 * Draws the sprite's region of its texture, or a plain fill, over the object's screen rectangle,
 * in the colour multiplied by the tint and the context's alpha.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"

void Image::SetNativeSize() {
    if (sprite_) GetTransform().SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

void Image::Draw(const DrawContext& context) const {
    Color color = color_ * tint_;
    color.a *= context.alpha;
    if (color.a <= 0) return;
    const ScreenRect where = ToScreen(context.toScreen);
    // A sprite without a texture also falls through to the solid fill.
    if (sprite_ && sprite_->texture)
        context.device.DrawTexture(*sprite_->texture, sprite_->x, sprite_->y, sprite_->width, sprite_->height, where,
                                   color);
    else
        context.device.DrawSolid(where, color);
}
