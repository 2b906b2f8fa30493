#pragma once
// The frame every overlay screen is built on: a full-screen root with its
// fade group, fade (UiAnimation) and screen (SideUI) components, a dimmed
// backdrop (closing the screen when tapped, if asked) and a shadowed panel
// of the given size in the middle. The root starts hidden.

#include <string>

#include "base/Vector2.h"
#include "services/GameScreen.h"

class Button;
class SceneObject;
class ScreenArt;
class UIManager;

SceneObject* MakeOverlayScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas, const std::string& name,
                               GameScreen kind, Vector2 panelSize, bool backdropCloses);

// The round close button at a screen's top right corner, registered under name.
Button* MakeCloseButton(UIManager* ui, ScreenArt& art, SceneObject* screen, const std::string& name, Vector2 at);
