/*
 * Builds the screens' basic pieces on top of Place, which creates the sized object under its
 * parent. The others add one graphic component to that object, set it up and return the component,
 * so a caller reaches the object through it.
 */
#include "uikit/UiPieces.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "uikit/SlicedImage.h"
#include "uikit/UiPalette.h"

SceneObject* UiPieces::Place(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform().SetLocalPosition({at.x, at.y, 0});
    object->GetTransform().SetSize(size);
    return object;
}

Text* UiPieces::Label(SceneObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 box,
                      float fontSize, Color color, bool bold, TextAlignment alignment) {
    auto* label = Place(parent, name, at, box)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Without bold no font is set, and the text keeps its default face.
    if (bold) label->SetFont(UiPalette::Bold);
    return label;
}

Image* UiPieces::Picture(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
                         const SpritePtr& sprite, Color color) {
    auto* image = Place(parent, name, at, size)->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetTouchable(false);
    return image;
}

// Leaves touches as they are, unlike Picture, so a caller that wants them to pass through has to
// say so on the result.
SlicedImage* UiPieces::Rounded(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                               float corner, const SpritePtr& panel) {
    auto* image = Place(parent, name, at, size)->AddComponent<SlicedImage>();
    image->sprite = panel;
    // The source corner is fixed by the panel picture; corner sets only its drawn size, so 20
    // squeezes those 48 pixels into 20 units.
    image->sourceBorder = PanelCorner;
    image->border = corner;
    image->SetColor(color);
    return image;
}
