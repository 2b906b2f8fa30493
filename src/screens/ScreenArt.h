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

class Button;
class Image;
class SceneObject;
class SlicedImage;
class Text;
class Toggle;

namespace ScreenColors {
constexpr Color Strip{0.02f, 0.07f, 0.05f, 0.55f};
constexpr Color Backdrop{0, 0, 0, 0.55f};
constexpr Color Panel{0.98f, 0.98f, 0.96f, 1};
constexpr Color Shadow{0, 0, 0, 0.28f};
constexpr Color Ink{0.13f, 0.17f, 0.15f, 1};
constexpr Color SoftInk{0.36f, 0.41f, 0.39f, 1};
constexpr Color OnStrip{1, 1, 1, 1};
constexpr Color OnStripSoft{1, 1, 1, 0.72f};
constexpr Color Accent{1.0f, 0.76f, 0.22f, 1};
constexpr Color OnAccent{0.2f, 0.13f, 0.0f, 1};
constexpr Color Choice{0.91f, 0.93f, 0.92f, 1};
constexpr Color ChoiceOn{0.16f, 0.52f, 0.36f, 1};
constexpr Color Winnable{0.45f, 0.9f, 0.55f, 1};
constexpr Color Unwinnable{1.0f, 0.45f, 0.4f, 1};
}  // namespace ScreenColors

class ScreenArt {
public:
    static constexpr const char* Bold = "DejaVuSans-Bold";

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
