#pragma once
// The screen component of an overlay screen: reports its showing and hiding
// to analytics (except for the pop-up dialog) and to the screen stack, which
// closes the top screen on the back key, and has the pause flag re-checked
// each time.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/GameScreen.h"

class FadeGroup;
class TrackingLog;
class UiAnimation;
class UIManager;

class SideUI : public Component {
public:
    GameScreen thisGameScreen = GameScreen::GamePlay;
    FadeGroup* canvasGroup = nullptr;
    UiAnimation* uiAnimation = nullptr;
    Handle<UIManager> manager;

    // Click handler of the screen's close button and backdrop.
    void PointerClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsDialog() const;
    Handle<TrackingLog> tracking_;
};
