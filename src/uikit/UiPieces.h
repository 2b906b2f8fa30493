#pragma once
// The small pieces the screens are built of: a sized object at a local
// position, a label, a picture, and a rounded panel (the panel picture in
// nine parts; a plain rectangle of its colour without one).

#include <string>

#include "base/Vector2.h"
#include "engine/core/Color.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

class Image;
class SceneObject;
class SlicedImage;
class Text;

namespace UiPieces {
// The panel picture is 192 pixels square with corners of 48.
constexpr int PanelCorner = 48;

SceneObject* Place(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size);
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 box,
            float fontSize, Color color, bool bold = false, TextAlignment alignment = TextAlignment::Center);
// A picture that lets touches through to what lies under it.
Image* Picture(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, const SpritePtr& sprite,
               Color color);
// Corners of `corner` layout units at any size.
SlicedImage* Rounded(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                     float corner, const SpritePtr& panel);
}  // namespace UiPieces
