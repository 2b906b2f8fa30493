/*
 * Assembles the themes screen in one pass and leaves the theme manager holding its pages, tabs,
 * item data and button templates. The manager is created first, because the later steps write into
 * its fields. Tabs and pages drive each other through it: a tab turned on calls GotoPage, and a
 * page change in the view calls ThemesChange. One ScreenArt is shared by the build and by the
 * template closures, which use it again after the build has returned. The settings screen must
 * already be registered with the screen manager to receive its button.
 */
#include "screens/ThemesScreenBuilder.h"

// Sections: 1. layout  2. the buttons' look  3. pages and tabs  4. the screen

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PictureDecoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/OverlayScreen.h"
#include "screens/PageFade.h"
#include "screens/ScreenArt.h"
#include "screens/SettingUI.h"
#include "uikit/SlicedImage.h"
#include "screens/UIManager.h"
#include "table/GameManager.h"
#include "table/TouchFxManager.h"
#include "themes/BgButtonTemplate.h"
#include "themes/ThemesCatalogue.h"
#include "themes/ThemesManager.h"
#include "themes/TouchFxTemplates.h"

namespace {
// --- 1. Layout ----------------------------------------------------------------------------------

constexpr Vector2 Panel{960, 1250};
constexpr float TitleY = 535;
constexpr float TabsY = 410;
constexpr Vector2 Tab{205, 96};
constexpr float TabStep = 218;
constexpr Vector2 PageView{900, 830};
constexpr float PagesY = -85;
constexpr Vector2 Cell{260, 370};
constexpr Vector2 CellGap{30, 34};
constexpr int Columns = 3;
constexpr Color Felt{0.05f, 0.3f, 0.19f, 1};
// The settings screen's button, below its other child buttons.
constexpr Vector2 SettingsButtonAt{0, -450};

// Pages in the order of the tabs: 0 card face, 1 background, 2 card back, 3 effect.
struct PageInfo {
    const char* tab;
    const char* caption;
};
// A row's index is also the page number given to GotoPage, so the rows must stay in the order in
// which BuildPages creates the pages.
const PageInfo Pages[] = {{"themes-cardface", "Faces"},
                          {"themes-background", "Tables"},
                          {"themes-cardback", "Backs"},
                          {"themes-effect", "Effects"}};

// --- 2. The buttons' look --------------------------------------------------------------------

// The frame of each button is drawn when the button is made, so the template keeps the art alive.
BgButtonArt ButtonArt(const std::shared_ptr<ScreenArt>& shared, Vector2 iconBox) {
    // This reference serves only the pictures fetched during the call; the closure below captures
    // the shared pointer instead, since it runs later.
    ScreenArt& art = *shared;
    BgButtonArt look;
    look.size = Cell;
    look.iconBox = iconBox;
    // The well leaves 18 units of the cell free on each side and reaches 18 beyond the icon box
    // above and below: an icon box 290 high gives a well of 224 by 326.
    const Vector2 well{Cell.x - 36, iconBox.y + 36};
    look.decorate = [shared, well](SceneObject& button) {
        // Of the three layers only this one takes touches; the frame and the well lie over it and
        // are made untouchable.
        shared->Rounded(&button, "shadow", {0, -6}, Cell, UiPalette::Shadow, 30)->SetTouchable(true);
        shared->Rounded(&button, "frame", {0, 0}, Cell, UiPalette::Choice, 30)->SetTouchable(false);
        // A little felt behind the icon: cards and effects show as they would on the table.
        shared->Rounded(&button, "well", {0, 10}, well, Felt, 22)->SetTouchable(false);
    };
    look.check = art.Picture("icon_check");
    look.badge = art.Picture("disc");
    look.trophy = art.Picture("icon_trophy");
    look.watchAd = art.Picture("icon_video");
    look.rate = art.Picture("icon_star");
    look.checkColor = UiPalette::ChoiceOn;
    look.font = ScreenArt::Bold;
    return look;
}

// --- 3. Pages and tabs ---------------------------------------------------------------------

SceneObject* MakePage(SceneObject* content, const std::string& name) {
    SceneObject* page = SceneObject::Create(name, content);
    page->GetTransform().SetSize(PageView);
    // Faded out while it is not the current page (PageFade), so neighbours never show beside the panel.
    page->AddComponent<FadeGroup>();
    auto* grid = page->AddComponent<GridLayout>();
    grid->SetCellSize(Cell);
    grid->SetSpacing(CellGap);
    grid->SetColumns(Columns);
    grid->SetResizeChildren(false);
    // Centres the columns in the page: 900 less three cells of 260 and two gaps of 30 leaves 60,
    // so 30 on each side. Changing Cell, CellGap or Columns moves this along, but a total wider
    // than the page would make it negative.
    grid->SetPadding((PageView.x - Columns * Cell.x - (Columns - 1) * CellGap.x) / 2, 24);
    return page;
}

void BuildPages(UIManager* ui, ScreenArt& art, SceneObject* screen, ThemesManager* themes) {
    Image* area = art.Plain(screen, "pages", {0, PagesY}, PageView, Color::Clear());
    SceneObject* view = &area->Object();
    auto* pages = view->AddComponent<PagedScrollView>();
    view->AddComponent<PageFade>()->view = pages;
    SceneObject* content = SceneObject::Create("content", view);
    pages->SetContent(content);
    themes->horizontalScrollSnap = pages;
    // Creation order under content sets the page numbers, so these four calls must follow the rows
    // of Pages.
    themes->CardFaceContent = MakePage(content, "CardFaces");
    themes->BgContent = MakePage(content, "Backgrounds");
    themes->CardBackContent = MakePage(content, "CardBacks");
    themes->EffectContent = MakePage(content, "Effects");
    pages->onPageChanged.AddListener([themes](int page) { themes->ThemesChange(page); });

    auto* group = screen->AddComponent<ToggleGroup>();
    const int count = static_cast<int>(std::size(Pages));
    for (int i = 0; i < count; ++i) {
        // Spreads the tabs evenly about the centre: with four of them x is -327, -109, 109 and
        // 327, which leaves 13 units between tabs 205 wide.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * TabStep;
        Toggle* tab = art.Choice(screen, Pages[i].tab, Pages[i].caption, "", "", {x, TabsY}, Tab);
        tab->SetGroup(group);
        // The first tab starts on, matching page 0. It is set silently and before the listener is
        // added, so building the screen asks for no page change.
        tab->SetIsOnWithoutNotify(i == 0);
        tab->onValueChanged.AddListener([themes, i](bool on) {
            // Within a group one tap changes two tabs, the new one on and the old one off; only
            // the one turning on may move the view.
            if (on) themes->GotoPage(i);
        });
        themes->toggles.push_back(tab);
        ui->RegisterButton(Pages[i].tab, &tab->Object());
    }
}

void GiveTouchEffects(ScreenArt& art, ThemesManager* themes, GameManager* table) {
    // Touch effects are optional: without a table, its canvas or a touch-effect manager on it, the
    // screen is still built and the manager's touchFxManager stays null.
    if (!table || !table->Parts().GamePlayCanvas) return;
    themes->touchFxManager = table->Parts().GamePlayCanvas->GetComponentInChildren<TouchFxManager>();
    if (!themes->touchFxManager) return;
    std::vector<SpritePtr> particles;
    // One particle picture for each suit, fx/particle_0 to fx/particle_3, in suit order.
    for (int suit = 0; suit < 4; ++suit) particles.push_back(art.Resource("fx/particle_" + std::to_string(suit)));
    themes->touchFxManager->TouchFx = MakeTouchFxTemplates(art.Resource("fx/spark"), std::move(particles));
}

void AddSettingsButton(UIManager* ui, ScreenArt& art, SceneObject* themesScreen) {
    SettingUI* settings = ui->Parts().settings;
    SceneObject* settingsScreen = ui->Screen(GameScreen::Settings);
    // With no settings controller or settings screen yet, the button is left out and "themes" is
    // not registered, so this screen has to be built after the settings screen.
    if (!settings || !settingsScreen) return;
    Button* button = art.Pill(settingsScreen, "themes", "Themes", "themes", SettingsButtonAt, {700, 110},
                              UiPalette::Choice, UiPalette::Ink);
    button->onClick.AddListener([settings, themesScreen] { settings->OpenChild(themesScreen); });
    ui->RegisterButton("themes", &button->Object());
}
}  // namespace

// --- 4. The screen -------------------------------------------------------------------------------

ThemesManager* BuildThemesScreen(UIManager* ui, SceneObject* canvas, const ThemesScreenSetup& setup) {
    // Shared rather than local, because the button templates draw frames with it long after this
    // function has ended.
    auto shared = std::make_shared<ScreenArt>();
    ScreenArt& art = *shared;
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "Themes", GameScreen::Themes, Panel, true);
    // Drawn (and touched) under the pop-up dialog, which must stay on top of every screen.
    if (SceneObject* dialog = ui->Screen(GameScreen::PopUp); dialog && dialog->Parent() == canvas)
        screen->SetSiblingIndex(dialog->GetSiblingIndex());
    art.Label(screen, "title", "Themes", {0, TitleY}, {700, 80}, 58, UiPalette::Ink, true);
    // Measured from the panel's right edge: 960 / 2 - 78 puts the button at x 402, level with the
    // title.
    MakeCloseButton(ui, art, screen, "themes-close", {Panel.x / 2 - 78, TitleY});

    // The manager works while the screen is hidden (boot, rating rewards), so it lives beside the screen manager.
    auto* themes = SceneObject::Create("ThemesManager", &ui->Object())->AddComponent<ThemesManager>();
    themes->playerStat = setup.player;
    themes->gameManager = setup.table;
    themes->loader = setup.loader;
    themes->BgImage = setup.background;
    // Fills the manager's page and tab fields, so it can only run once the manager exists.
    BuildPages(ui, art, screen, themes);
    GiveTouchEffects(art, themes, setup.table);

    // Stays an empty function when the engine has no picture decoder; the catalogue is then loaded
    // with no way to fetch icons through it.
    TextureLoader icons;
    if (PictureDecoder* pictures = Engine::Current()->Pictures())
        icons = [pictures](const std::string& path, PictureSize size) { return pictures->FromFile(path, size); };
    ThemesCatalogue catalogue = LoadThemesCatalogue(Paths::ResourcesFolder(), icons);
    // The lists are moved out, so the catalogue must not be read after these four lines.
    themes->CardFaceDatas = std::move(catalogue.cardFace);
    themes->bgDatas = std::move(catalogue.background);
    themes->CardBackDatas = std::move(catalogue.cardBack);
    themes->EffectDatas = std::move(catalogue.effect);
    // The two templates differ only in name and icon box: the card-face one is slightly smaller,
    // which makes its well 308 high instead of 326.
    themes->buttonTemplate = MakeBgButtonTemplate("ThemeButton", ButtonArt(shared, {200, 290}));
    themes->cardFaceButtonTemplate = MakeBgButtonTemplate("CardFaceButton", ButtonArt(shared, {190, 272}));

    AddSettingsButton(ui, art, screen);
    return themes;
}
