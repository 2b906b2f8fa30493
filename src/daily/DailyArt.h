#pragma once
// The pieces of the game's look the daily screen is drawn with, handed in by
// the screens that own that look: rounded shapes (a rounded rectangle of any
// size, corners of the given radius, sharp at every size) and the interface
// pictures ("disc", "icon_check", ...). DailyArtFrom adapts any art kit with
// Rounded(parent, name, at, size, color, corner) and Picture(name), so this
// folder needs none of the screens' code.

#include <functional>
#include <string>

#include "base/Vector2.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

class Graphic;
class SceneObject;

struct DailyArt {
    std::function<Graphic*(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                           float corner)>
        rounded;
    std::function<SpritePtr(const std::string& name)> picture;
};

template <class Art> DailyArt DailyArtFrom(Art& art) {
    DailyArt daily;
    daily.rounded = [&art](SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                           float corner) -> Graphic* { return art.Rounded(parent, name, at, size, color, corner); };
    daily.picture = [&art](const std::string& name) { return art.Picture(name); };
    return daily;
}
