#pragma once
// Builds the daily challenge screen's contents on an overlay screen frame
// (a full-screen root holding a light panel of DailyScreenLayout::Panel) and
// returns its controller, both on links. Buttons a script can press are
// named to the links: "daily-draw1", "daily-draw3", "daily-prev",
// "daily-next", "daily-play".

#include "daily/DailyArt.h"
#include "daily/DailyLinks.h"

class DailyUI;
class SceneObject;

namespace DailyScreenLayout {
constexpr Vector2 Panel{1000, 1700};
// Where the frame's close button sits, in the title row.
constexpr Vector2 CloseAt{420, 760};
}  // namespace DailyScreenLayout

DailyUI* BuildDailyScreen(SceneObject* screen, const DailyArt& art, DailyLinks& links);
