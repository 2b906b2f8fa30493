/*
 * Turns positions, sizes and captions into interface objects, with pictures read from the
 * resources folder. Picture requests end in Resource, which keeps each answer in pictures_ under
 * its name, so builders that share one ScreenArt share its sprites. The larger pieces are made of
 * the smaller: Pill, Tile and Choice call Rounded, Icon and Label, then add the Button or Toggle
 * to the object that holds them. Positions are local to the parent.
 */
#include "screens/ScreenArt.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PictureDecoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "uikit/SlicedImage.h"
#include "uikit/UiPieces.h"

SpritePtr ScreenArt::Resource(const std::string& name) {
    auto found = pictures_.find(name);
    // A stored null counts as an answer too, so a missing file is looked for once, and a name
    // first asked for while there is no engine or decoder stays null in this ScreenArt.
    if (found != pictures_.end()) return found->second;
    const std::string path = Paths::ResourcesFolder() + "/" + name + ".png";
    // With an error_code, exists reports a failed check as false instead of throwing.
    std::error_code error;
    PictureDecoder* pictures = Engine::Current() ? Engine::Current()->Pictures() : nullptr;
    SpritePtr sprite = pictures && std::filesystem::exists(path, error) ? Sprite::Whole(pictures->FromFile(path, {}), name)
                                                                        : nullptr;
    pictures_[name] = sprite;
    return sprite;
}

SlicedImage* ScreenArt::Rounded(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                                float corner) {
    return UiPieces::Rounded(parent, name, at, size, color, corner, Picture("panel"));
}

Image* ScreenArt::Plain(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
    auto* image = UiPieces::Place(parent, name, at, size)->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* ScreenArt::Label(SceneObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 box,
                       float fontSize, Color color, bool bold, TextAlignment alignment) {
    return UiPieces::Label(parent, name, text, at, box, fontSize, color, bold, alignment);
}

Image* ScreenArt::Icon(SceneObject* parent, const std::string& icon, Vector2 at, float size, Color color) {
    // Callers lay out by the null: Pill keeps its caption centred, Tile makes its box the target
    // graphic and Choice moves its text left or centres it.
    SpritePtr sprite = icon.empty() ? nullptr : Picture("icon_" + icon);
    if (!sprite) return nullptr;
    return UiPieces::Picture(parent, "icon", at, {size, size}, sprite, color);
}

Button* ScreenArt::Pill(SceneObject* parent, const std::string& name, const std::string& caption,
                        const std::string& icon, Vector2 at, Vector2 size, Color fill, Color ink) {
    // The touchable base is the shadow, a little below; the face lies on it.
    constexpr float Drop = 6;
    // The base is lowered by Drop and the face raised by it inside the base, so the face lands
    // exactly at the asked position.
    SlicedImage* base = Rounded(parent, name, {at.x, at.y - Drop}, size, UiPalette::Shadow, size.y / 2);
    SceneObject* object = &base->Object();
    SlicedImage* face = Rounded(object, "face", {0, Drop}, size, fill, size.y / 2);
    face->SetTouchable(false);
    SceneObject* top = &face->Object();
    const float iconSize = size.y * 0.46f;
    Image* picture = Icon(top, icon, {0, 0}, iconSize, ink);
    Text* label = Label(top, "caption", caption, {0, 0}, size, size.y * 0.36f, ink, true);
    if (picture) {
        // Icon and caption centred together, the icon first.
        const float textWidth = static_cast<float>(caption.size()) * size.y * 0.36f * 0.62f;
        // The text width is an estimate from the caption's byte count, 0.62 of the font size each.
        // "Auto Complete" at height 116 gives 13 * 41.76 * 0.62, about 337, and a total of about
        // 409, so the icon's centre goes to -178 and the caption's to 36.
        const float gap = size.y * 0.16f;
        const float total = iconSize + gap + textWidth;
        picture->GetTransform().SetLocalPosition({-total / 2 + iconSize / 2, 0, 0});
        label->GetTransform().SetLocalPosition({-total / 2 + iconSize + gap + textWidth / 2, 0, 0});
        label->GetTransform().SetSize({textWidth + 20, size.y});
    }
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(face);
    return button;
}

Button* ScreenArt::Tile(SceneObject* parent, const std::string& name, const std::string& caption,
                        const std::string& icon, Vector2 at, Vector2 size) {
    SlicedImage* tile = Rounded(parent, name, at, size, {1, 1, 1, 0.07f}, 28);
    SceneObject* object = &tile->Object();
    Image* picture = Icon(object, icon, {0, size.y * 0.14f}, 68, UiPalette::OnStrip);
    Label(object, "caption", caption, {0, -size.y * 0.3f}, {size.x, 40}, 25, UiPalette::OnStripSoft, true);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(picture ? static_cast<Graphic*>(picture) : tile);
    return button;
}

Toggle* ScreenArt::Choice(SceneObject* parent, const std::string& name, const std::string& caption,
                          const std::string& detail, const std::string& icon, Vector2 at, Vector2 size) {
    // The ring behind the face shows while the toggle is on.
    SceneObject* object = UiPieces::Place(parent, name, at, size);
    // The ring is 14 larger than the face both ways, so 7 units of it stand out at each edge.
    SlicedImage* ring = Rounded(object, "ring", {0, 0}, {size.x + 14, size.y + 14}, UiPalette::ChoiceOn, 36);
    ring->SetTouchable(false);
    SlicedImage* face = Rounded(object, "face", {0, 0}, size, UiPalette::Choice, 30);
    const bool hasDetail = !detail.empty();
    const float left = -size.x / 2 + 40;
    Image* picture = Icon(object, icon, {left + 34, 0}, 68, UiPalette::Ink);
    if (!picture && !hasDetail) {
        Label(object, "caption", caption, {0, 0}, size, 42, UiPalette::Ink, true);
    } else {
        // In an 800 wide box with an icon, left is -360, the icon spans -360 to -292, and the text
        // starts at -256 and is 626 wide, ending at 370, 30 short of the right edge. Without an
        // icon the text starts at -360.
        const float textLeft = picture ? left + 104 : left;
        const Vector2 box{size.x / 2 - textLeft - 30, 60};
        const float x = textLeft + box.x / 2;
        Label(object, "caption", caption, {x, hasDetail ? 22.0f : 0.0f}, box, 44, UiPalette::Ink, true,
              TextAlignment::Left);
        if (hasDetail)
            Label(object, "detail", detail, {x, -30}, box, 30, UiPalette::SoftInk, false, TextAlignment::Left);
    }
    auto* toggle = object->AddComponent<Toggle>();
    toggle->SetTargetGraphic(face);
    toggle->SetCheckGraphic(ring);
    return toggle;
}
