/*
 * Keeps one item's icon, tint and lock badge in step with the player record and turns a press into
 * a request to the manager. OnEnable shows a waiting icon at once and refreshes the lock state a
 * frame later. IsUnlocked is the rule shared by the look and the press: a TrophyRequire of 0 or
 * more is compared with the trophy total, while a negative one means the item's ID must be in the
 * player's unlocked list.
 */
#include "themes/BgButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/PlayerStat.h"
#include "themes/ThemesIconData.h"
#include "themes/ThemesManager.h"

void BgButton::Awake() {
    if (!button) button = GetComponent<Button>();
    if (button) button->onClick.AddListener([this] { Clicked(); });
}

void BgButton::OnEnable() {
    ShowIconFromSource();
    StartRoutine(RefreshLater());
}

Routine BgButton::RefreshLater() {
    co_await NextFrame();
    RefreshState();
}

void BgButton::SetIcon(SpritePtr sprite) {
    if (!image) return;
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        // The smaller ratio fits both sides: a 360 by 400 sprite in a 180 by 260 box gets min(0.5,
        // 0.65) = 0.5 and is shown 180 by 200.
        const float scale = std::min(iconBox.x / static_cast<float>(sprite->width),
                                     iconBox.y / static_cast<float>(sprite->height));
        image->GetTransform().SetSize({sprite->width * scale, sprite->height * scale});
    }
    image->SetSprite(std::move(sprite));
}

void BgButton::SetIconSource(std::function<SpritePtr(PictureSize pixels)> source) {
    iconSource_ = std::move(source);
    if (IsActiveAndEnabled()) ShowIconFromSource();
}

void BgButton::ShowIconFromSource() {
    if (!iconSource_) return;
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Rounded up so the icon is not decoded smaller than its box: 180 units at a scale of 1.37 are
    // 246.6, so 247 pixels.
    auto pixels = [scale](float units) { return static_cast<int>(std::ceil(units * scale)); };
    // Taken out and cleared before the call, so a source is asked once however often the button is
    // shown; a moved-from function is not certain to be empty.
    auto source = std::move(iconSource_);
    iconSource_ = nullptr;
    SetIcon(source({pixels(iconBox.x), pixels(iconBox.y)}));
}

bool BgButton::IsUnlocked() const {
    const PlayerStat* player = manager ? manager->playerStat : nullptr;
    // Without a player record, just the items that need no trophies count as unlocked.
    if (!player) return TrophyRequire == 0;
    if (TrophyRequire >= 0) return player->Trophy >= TrophyRequire;
    const auto& unlocked = player->AnimatedBgUnlock;
    return std::find(unlocked.begin(), unlocked.end(), ID) != unlocked.end();
}

void BgButton::ShowUnlocked() {
    if (image) image->SetColor(Color::White());
    if (Trophy) Trophy->SetActive(false);
}

void BgButton::RefreshState() {
    if (IsUnlocked()) {
        ShowUnlocked();
        return;
    }
    if (image) image->SetColor(GreyColor);
    if (Trophy) Trophy->SetActive(true);
    const bool byTrophies = TrophyRequire >= 0;
    if (TrophyText) {
        const int have = manager && manager->playerStat ? manager->playerStat->Trophy : 0;
        TrophyText->Object().SetActive(byTrophies);
        TrophyText->SetText(byTrophies ? std::to_string(have) + "/" + std::to_string(TrophyRequire) : "");
    }
    if (TrophyImage) {
        // With a count the icon sits left of it, alone it is centred on the badge.
        TrophyImage->GetTransform().SetLocalPosition(byTrophies ? badgeIconAt : Vector3{});
        TrophyImage->SetSprite(byTrophies                                       ? TrophySprite
                               : TrophyRequire == ThemesIconData::RateToUnlock ? RateSprite
                                                                               : WatchAdSprite);
    }
}

void BgButton::Clicked() {
    if (!manager) return;
    if (TrophyRequire >= 0) {
        if (!IsUnlocked()) manager->ShowAlert(DailyHint);
        else manager->Choose(themesBtType, ID);
        return;
    }
    // Items unlocked one by one exist only among the backgrounds.
    if (themesBtType != ThemesBtType::BG) return;
    if (IsUnlocked()) {
        manager->BgButtonClick(ID, false);
        return;
    }
    if (TrophyRequire == ThemesIconData::RateToUnlock) manager->AskRating(*this);
    else manager->AskAdvert(*this, -TrophyRequire);
}

std::string BgButton::ButtonName() const {
    // Indexed by the enum's value, so the order of the names must follow ThemesBtType.
    static const char* const kinds[] = {"cardback", "cardface", "bg", "effect"};
    return std::string("theme-") + kinds[static_cast<int>(themesBtType)] + "-" + std::to_string(ID);
}
