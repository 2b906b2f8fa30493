/*
 * Builds the canvas that adverts draw on, with a hidden dark cover as its child, and the settings
 * the house ads need to draw there. BuildAdsScreen comes first, because HouseAdsSetup passes on
 * the canvas it made. The setup's width callback asks the main camera again at each call, while
 * its dpi is worked out once, when the setup is made.
 */
#include "screens/AdsScreenBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/CanvasFit.h"
#include "screens/ScreenArt.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "uikit/CanvasCameraHelper.h"

namespace {
// Above the screens (20) and the result screen's celebration, below the input blocker (100).
constexpr int AdsSortingOrder = 60;
constexpr float PhoneWidthDp = 360;
constexpr float TabletWidthDp = 768;

SceneObject* BuildLoadingCover(SceneObject* canvas) {
    ScreenArt art;
    Image* cover = art.Plain(canvas, "AdLoading", {0, 0}, {6000, 9000}, {0, 0, 0, 0.7f});
    cover->SetTouchable(true);
    art.Label(&cover->Object(), "text", "Advertisement", {0, 0}, {900, 90}, 52, UiPalette::OnStrip, true);
    cover->Object().SetActive(false);
    return &cover->Object();
}

Vector2 Screen() { return Camera::Main().screenSize; }
}  // namespace

AdsScreen BuildAdsScreen(UIManager*) {
    AdsScreen screen;
    screen.canvas = SceneObject::Create("AdsCanvas");
    screen.canvas->AddComponent<Canvas>()->SetSortingOrder(AdsSortingOrder);
    screen.canvas->AddComponent<CanvasFit>();
    screen.canvas->AddComponent<CanvasCameraHelper>();
    screen.loadingCover = BuildLoadingCover(screen.canvas);
    return screen;
}

float ScreenDpi(Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 160;
    // With the limit at 0.625, a 1080 x 1920 screen has aspect 0.5625 and counts as a phone: 160 *
    // 1080 / 360 = 480 dpi.
    const float widthDp = screen.x / screen.y < AdsManager::AdaptiveBannerAspect ? PhoneWidthDp : TabletWidthDp;
    return 160 * screen.x / widthDp;
}

HouseAds::Setup HouseAdsSetup(UIManager* ui, const AdsScreen& screen) {
    HouseAds::Setup setup;
    setup.canvas = screen.canvas;
    // The callback keeps the bare ui pointer, so the UI manager has to outlive the setup and its
    // copies.
    setup.registerButton = [ui](const std::string& name, SceneObject* button) { ui->RegisterButton(name, button); };
    setup.screenWidth = [] { return Screen().x; };
    setup.dpi = ScreenDpi(Screen());
    return setup;
}
