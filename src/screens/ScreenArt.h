#pragma once
// The look of the screens: colours, type sizes, the interface pictures of the
// packaged resources ("ui/<name>.png", loaded once each) and the small
// factories that build panels, labels, icons and buttons from them. A picture
// that cannot be read leaves a plain colour (or no icon), never a failure.

#include <map>
#include <string>

#include "base/Vector2.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/RenderDevice.h"
#include "uikit/UiPalette.h"

class Button;
class Image;
class SceneObject;
class SlicedImage;
class Text;
class Toggle;

class ScreenArt {
public:
    static constexpr const char* Bold = UiPalette::Bold;

    // "ui/<name>.png" of the resources folder, or null when it cannot be read.
    SpritePtr Picture(const std::string& name) { return Resource("ui/" + name); }
    // "<path>.png" of the resources folder ("fx/spark"), or null.
    SpritePtr Resource(const std::string& path);

    // A rounded rectangle (the panel picture in nine parts) at a local position.
    SlicedImage* Rounded(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                         float corner);
    // A plain rectangle of one colour.
    Image* Plain(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color);
    Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 box,
                float fontSize, Color color, bool bold = false, TextAlignment alignment = TextAlignment::Center);
    // The icon picture tinted; null (nothing built) when the picture is missing.
    Image* Icon(SceneObject* parent, const std::string& icon, Vector2 at, float size, Color color);

    // A rounded button with a caption and, when given, an icon left of it.
    Button* Pill(SceneObject* parent, const std::string& name, const std::string& caption, const std::string& icon,
                 Vector2 at, Vector2 size, Color fill, Color ink);
    // A footer button: icon above a caption on a faint tile.
    Button* Tile(SceneObject* parent, const std::string& name, const std::string& caption, const std::string& icon,
                 Vector2 at, Vector2 size);
    // A toggle drawn as a choice: a light rounded box that turns green while on.
    Toggle* Choice(SceneObject* parent, const std::string& name, const std::string& caption,
                   const std::string& detail, const std::string& icon, Vector2 at, Vector2 size);

private:
    std::map<std::string, SpritePtr> pictures_;
};
