/*
 * Builds a themes button inside a template's setup function: the children are added in drawing
 * order, then the BgButton component is given pointers to them and the badge sprites. The item's
 * kind, ID, trophy requirement and manager keep their defaults here, so whoever makes an instance
 * has to fill them in.
 */
#include "themes/BgButtonTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "themes/BgButton.h"
#include "uikit/UiPieces.h"

namespace {
constexpr Vector2 BadgeSize{150, 60};
constexpr float BadgeIconSize = 40;

using UiPieces::Picture;
}  // namespace

Template MakeBgButtonTemplate(const std::string& name, const BgButtonArt& art) {
    // The art is captured by copy, so the template does not depend on the caller's object staying
    // alive.
    return Template(name, [art](SceneObject& root) {
        root.GetTransform().SetSize(art.size);
        if (art.decorate) art.decorate(root);
        Image* icon = Picture(&root, "icon", {0, 10}, art.iconBox, nullptr, Color::White());
        icon->SetTouchable(true);
        auto* button = root.AddComponent<Button>();
        button->SetTargetGraphic(icon);

        // The mark's centre lies 34 units in from the right and bottom edges, at (86, -136) for a
        // 240 by 340 button, which leaves 2 units outside the 64-unit mark.
        const Vector2 corner{art.size.x / 2 - 34, -art.size.y / 2 + 34};
        Image* check = Picture(&root, "CheckMark", corner, {64, 64}, art.badge, art.checkColor);
        Picture(&check->Object(), "tick", {0, 0}, {40, 40}, art.check, Color::White());

        Image* badge = Picture(&root, "Trophy", {0, 10}, BadgeSize, art.badge, art.badgeColor);
        // The same place as BgButton's default badgeIconAt, where RefreshState puts the icon when
        // a count stands beside it.
        Image* badgeIcon = Picture(&badge->Object(), "TrophyImage", {-36, 0}, {BadgeIconSize, BadgeIconSize},
                                   art.trophy, Color::White());
        SceneObject* textObject = SceneObject::Create("TrophyText", &badge->Object());
        textObject->GetTransform().SetLocalPosition({22, 0, 0});
        textObject->GetTransform().SetSize({90, 50});
        auto* text = textObject->AddComponent<Text>();
        text->SetFontSize(30);
        if (!art.font.empty()) text->SetFont(art.font);

        auto* item = root.AddComponent<BgButton>();
        item->button = button;
        item->image = icon;
        item->iconBox = art.iconBox;
        item->CheckMark = &check->Object();
        item->Trophy = &badge->Object();
        item->TrophyImage = badgeIcon;
        item->TrophyText = text;
        item->TrophySprite = art.trophy;
        item->WatchAdSprite = art.watchAd;
        item->RateSprite = art.rate;
    });
}
