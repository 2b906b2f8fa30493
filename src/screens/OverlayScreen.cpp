/*
 * Builds the common frame of the overlay screens and their close button. The root gets its fade
 * and screen components first, each pointed at the others, and is added to the manager's screens
 * under its kind; then come backdrop, shadow and panel, back to front. The backdrop and the close
 * button both end in SideUI::PointerClick, so they close a screen the same way.
 */
#include "screens/OverlayScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "screens/ScreenArt.h"
#include "screens/SideUI.h"
#include "uikit/SlicedImage.h"
#include "screens/UIManager.h"
#include "screens/UiAnimation.h"

SceneObject* MakeOverlayScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas, const std::string& name,
                               GameScreen kind, Vector2 panelSize, bool backdropCloses) {
    SceneObject* screen = SceneObject::Create(name, canvas);
    screen->GetTransform().SetSize({1080, 1920});
    auto* group = screen->AddComponent<FadeGroup>();
    auto* fade = screen->AddComponent<UiAnimation>();
    auto* side = screen->AddComponent<SideUI>();
    fade->canvasGroup = group;
    fade->sideUI = side;
    side->canvasGroup = group;
    side->uiAnimation = fade;
    side->thisGameScreen = kind;
    side->manager = Handle<UIManager>(ui);
    ui->Screens().Add(*screen, kind);
    // Far larger than the 1080 by 1920 root, so the dimming also covers displays of other
    // proportions.
    Image* backdrop = art.Plain(screen, "backdrop", {0, 0}, {6000, 6000}, UiPalette::Backdrop);
    if (backdropCloses) backdrop->Object().AddComponent<Button>()->onClick.AddListener([side] { side->PointerClick(); });
    // Being 8 larger and 12 lower than the panel, the shadow shows 4 at the sides and 16 below,
    // and nothing above.
    art.Rounded(screen, "shadow", {0, -12}, {panelSize.x + 8, panelSize.y + 8}, UiPalette::Shadow, 56)
        ->SetTouchable(false);
    art.Rounded(screen, "panel", {0, 0}, panelSize, UiPalette::Panel, 52);
    // Hidden last; callers go on adding their content to the hidden root.
    screen->SetActive(false);
    return screen;
}

// The screen must come from MakeOverlayScreen: its SideUI is looked up here and used on a press
// without a check.
Button* MakeCloseButton(UIManager* ui, ScreenArt& art, SceneObject* screen, const std::string& name, Vector2 at) {
    auto* side = screen->GetComponent<SideUI>();
    Button* close = art.Pill(screen, name, "", "close", at, {96, 96}, UiPalette::Choice, UiPalette::SoftInk);
    close->onClick.AddListener([side] { side->PointerClick(); });
    ui->RegisterButton(name, &close->Object());
    return close;
}
