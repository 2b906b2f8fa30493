#pragma once
// The ads manager's links (AdsLinks) over the game session (booted), the
// screen manager's footer, and the ads' canvas and its cover
// (AdsScreenBuilder). The screen's dots per inch are measured once, when the
// link is made.

#include "engine/core/Handle.h"
#include "services/AdsLinks.h"

class Canvas;
class GameStates;
class SceneObject;
class UIManager;
struct AdsScreen;

class AdsLink : public AdsLinks {
public:
    AdsLink(GameStates& states, UIManager& ui, const AdsScreen& screen);

    bool DoneBooting() const override;
    void LiftControls(float units) override;
    void ShowLoadingCover(bool shown) override;
    float UiScale() const override;
    float ScreenAspect() const override;
    float Dpi() const override { return dpi_; }

private:
    GameStates& states_;
    UIManager& ui_;
    const Canvas& canvas_;
    Handle<SceneObject> cover_;
    float dpi_;
};
