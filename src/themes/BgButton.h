#pragma once
// One item of the themes screen: its icon, a check mark on the chosen item of
// its kind, and a lock badge while it cannot be chosen.
//
// The lock state is worked out one frame after the button is shown (each time
// the screen opens), from the trophy total and the individually unlocked
// backgrounds of the player record:
//   trophy item, too few trophies   grey, badge with the trophy icon and "3/10"
//   rating or advertisement item    grey until unlocked, badge with its icon alone
// A press follows the same rules (Clicked).
//
// The icon is decoded the first time the button is shown (SetIconSource), at
// the size it is shown in pixels, so the screen costs nothing until it opens.

#include <cstdint>
#include <functional>
#include <string>

#include "base/Vector2.h"
#include "base/Vector3.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/PictureSize.h"
#include "engine/render/Sprite.h"
#include "themes/ThemesBtType.h"

class Button;
class Image;
class SceneObject;
class Text;
class ThemesManager;

class BgButton : public Component {
public:
    static constexpr Color GreyColorValue{0.5568628f, 0.5568628f, 0.5568628f, 1};
    static constexpr const char* DailyHint = "You can play the Daily Challenge to get more Trophy to unlock it !";

    ThemesBtType themesBtType = ThemesBtType::BG;
    Button* button = nullptr;
    Image* image = nullptr;  // the icon; also the button's target graphic
    std::int32_t ID = 0;
    SceneObject* CheckMark = nullptr;
    std::int32_t TrophyRequire = 0;
    SceneObject* Trophy = nullptr;  // the lock badge
    Image* TrophyImage = nullptr;
    SpritePtr TrophySprite, WatchAdSprite, RateSprite;
    Text* TrophyText = nullptr;
    Color GreyColor = GreyColorValue;
    ThemesManager* manager = nullptr;
    // The icon is fitted into this box keeping its own proportions.
    Vector2 iconBox{180, 260};
    Vector3 badgeIconAt{-36, 0, 0};  // the badge icon's place beside the trophy count

    void Awake() override;
    void OnEnable() override;

    void SetIcon(SpritePtr sprite);
    // Where the icon comes from: asked once, with the icon box in screen
    // pixels, now if the button is shown and otherwise when it first is.
    void SetIconSource(std::function<SpritePtr(PictureSize pixels)> source);
    // Tint and badge from the player record now.
    void RefreshState();
    bool IsUnlocked() const;
    // White and no badge (after an unlock by rating or an advertisement).
    void ShowUnlocked();
    void Clicked();
    std::string ButtonName() const;

private:
    Routine RefreshLater();
    void ShowIconFromSource();

    std::function<SpritePtr(PictureSize pixels)> iconSource_;
};
