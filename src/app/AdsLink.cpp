/*
 * Answers the ads manager's questions from the session, canvas and camera, and passes its footer
 * and cover requests on to the screens.
 */
#include "app/AdsLink.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "screens/AdsScreenBuilder.h"
#include "screens/UIManager.h"
#include "session/GameStates.h"

namespace {
Vector2 Screen() { return Camera::Main().screenSize; }
}  // namespace

// The ads screen must already have its canvas component, which is dereferenced here.
AdsLink::AdsLink(GameStates& states, UIManager& ui, const AdsScreen& screen)
    : states_(states),
      ui_(ui),
      canvas_(*screen.canvas->GetComponent<Canvas>()),
      cover_(screen.loadingCover),
      dpi_(ScreenDpi(Screen())) {}

bool AdsLink::DoneBooting() const { return states_.DoneBooting.IsSet(); }

void AdsLink::LiftControls(float units) { ui_.SetFooterRaise(units); }

void AdsLink::ShowLoadingCover(bool shown) {
    if (cover_) cover_->SetActive(shown);
}

float AdsLink::UiScale() const { return canvas_.ScaleFactor(); }

// A 1080 x 1920 screen gives 0.5625; zero height gives 1, avoiding the division.
float AdsLink::ScreenAspect() const { return Screen().y > 0 ? Screen().x / Screen().y : 1; }
