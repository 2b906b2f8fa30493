#pragma once
// The boot scene's loading screen: the four suits over the game's name, the
// caption whose dots count up and the bar under it (LoadingGameView), on the
// boot colour. Text and plain colours only: it is the first frame a window
// presents, drawn before any picture is decoded (the web page has none yet).

#include <string>

class LoadingGameView;
class SceneObject;

namespace LoadingScreen {
// Builds it on the canvas; returns the view the boot loads report to.
LoadingGameView* Build(SceneObject* canvas);
// Why boot could not load what it needs, in the caption's place: the dots
// stop and the bar fills.
void ShowFailure(LoadingGameView& view, const std::string& message);
}  // namespace LoadingScreen
