#pragma once
// The ads' side of the screens: a canvas for the adverts (above the screens,
// below the input blocker) and the cover that announces an interstitial.
// The app makes the ads manager, links it to them and to the footer, which
// the banner lifts, and picks the network (HouseAds drawing on this canvas,
// or NoAds).

#include "base/Vector2.h"
#include "screens/HouseAds.h"

class SceneObject;
class UIManager;

struct AdsScreen {
    SceneObject* canvas = nullptr;
    SceneObject* loadingCover = nullptr;
};

AdsScreen BuildAdsScreen(UIManager* ui);

// Dots per inch of a screen taken as a phone 360 dp wide (narrower than
// 0.625) or a tablet 768 dp wide.
float ScreenDpi(Vector2 screen);

// The house network drawing on screen.canvas; its buttons are named for scripts.
HouseAds::Setup HouseAdsSetup(UIManager* ui, const AdsScreen& screen);
