#pragma once
// A line (or lines, split at '\n') of text in its object's rectangle: font
// name ("DejaVuSans" by default; a .ttf path also works), size in layout
// units, colour and horizontal alignment; centred vertically. Not touchable
// by default, so touches reach the button behind it.

#include <string>

#include "engine/render/Graphic.h"

class Text : public Graphic {
public:
    Text() { touchable_ = false; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    void Draw(const DrawContext& context) const override;

private:
    std::string text_;
    std::string font_ = "DejaVuSans";
    float fontSize_ = 40;
    TextAlignment alignment_ = TextAlignment::Center;
};
