/*
 * Fills one TextDraw for the device, skipping empty or fully transparent text.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Affine2D.h"

void Text::Draw(const DrawContext& context) const {
    if (text_.empty()) return;
    Color color = color_ * tint_;
    color.a *= context.alpha;
    if (color.a <= 0) return;
    TextDraw draw;
    draw.text = text_;
    draw.font = font_;
    draw.box = ToScreen(context.toScreen);
    // The length of (c, d) is the scale from layout units to pixels, so a rotation alone leaves
    // the size unchanged.
    draw.pixelSize = fontSize_ * std::hypot(context.toScreen.c, context.toScreen.d);
    draw.color = color;
    draw.alignment = alignment_;
    context.device.DrawText(draw);
}
