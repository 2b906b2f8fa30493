// The themes screen through the screens, pressed where a finger would: opened
// from the settings screen, its tabs and pages, a choice saved, and the
// dialogs of locked items over it.

#include "screens/ScreensFixture.h"

#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "screens/ThemesScreenBuilder.h"
#include "themes/BgButton.h"
#include "themes/ThemesManager.h"

// The screen manager's side of the theme manager's links, as the game wires
// it; there is no advert or rating service here.
class ScreenLinks : public ThemesLinks {
public:
    // Borrowed, and null until the fixture assigns it. The overrides that forward to the screen
    // manager use it unchecked, so set it before the themes can call them.
    UIManager* ui = nullptr;

    void PlaySound(const std::string& name) override { ui->PlaySound(name); }
    void ShowAlert(const std::string& text, const std::string& title, const std::string& yes) override {
        ui->ShowPopUp(text, title, [this] { ui->DoNoThing(); }, yes);
    }
    void ShowConfirm(const std::string& text, const std::string& title, const std::string& yes, const std::string& no,
                     std::function<void()> confirm) override {
        ui->ShowPopUp(text, title, std::move(confirm), [this] { ui->DoNoThing(); }, yes, no);
    }
    void HideDialog() override { ui->Screen(GameScreen::PopUp)->SetActive(false); }
    // Reports failure at once, inside the call, and drops the other two callbacks, so no reward is
    // ever reported here.
    void ShowRewardedVideo(std::function<void()>, std::function<void()> error, std::function<void()>) override {
        error();
    }
    // False says that no rating dialog came up, and the callback is dropped. Pressing theme-bg-3
    // below ends in the failure text through this answer.
    bool ShowRatePopup(std::function<void()>) override { return false; }
    void RegisterButton(const std::string& name, SceneObject* button) override { ui->RegisterButton(name, button); }
};

class ThemesScreenTest : public ScreensTest {
protected:
    ThemesScreenTest() {
        // The resources folder and the picture decoder come before Build, so that the screens made
        // afterwards can find and decode their art.
        Paths::SetResourcesFolder(THEMES_TEST_RESOURCES);
        engine.SetPictures(&pictures);
        Build();
        themes = BuildThemesScreen(ui, ui->Screen(GameScreen::Settings)->Parent(), {nullptr, nullptr, &session.player, nullptr});
        // The links get their ui before SetLinks hands them over. LoadThemes comes last, so that a
        // link it calls finds both in place.
        links.ui = ui;
        themes->SetLinks(links);
        themes->LoadThemes();
        Frames(3);
    }
    // Each Settle lets the screen change finish before the next press: the settings screen has to
    // be open before its themes button can be pressed.
    void Open() {
        Press("settings");
        Settle();
        Press("themes");
        Settle();
    }
    void Page(const std::string& tab) {
        Press(tab);
        Settle();
    }

    SdlPictureDecoder pictures;
    ScreenLinks links;
    ThemesManager* themes = nullptr;
};

TEST_F(ThemesScreenTest, SettingsOpensTheThemesScreenAfterItsOwnFadeOut) {
    Open();
    // The exact list shows that the settings screen has closed and is not merely covered.
    EXPECT_EQ(ui->OpenScreens(), std::vector<std::string>{"Themes"});
    const auto actions = ScreenActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "scr_ap_settings_themes"), actions.end());
    // Every item has its button, with its icon from the art.
    EXPECT_EQ(themes->BgButtons.size(), themes->bgDatas.TrophyRequired.size());
    for (BgButton* b : themes->CardBackButtons) EXPECT_NE(b->image->GetSprite(), nullptr) << b->ID;
}

TEST_F(ThemesScreenTest, TabsTurnThePagesAndAChoiceIsSavedAndMarked) {
    Open();
    Page("themes-cardback");
    EXPECT_EQ(themes->horizontalScrollSnap->CurrentPage(), 2);
    Press("theme-cardback-1");
    Frames(2);
    // The number in the button's name is the item's index: theme-cardback-1 saves 1 and marks item
    // 1, while item 0 carries no mark.
    EXPECT_EQ(session.player.setting.CardBackIndex, 1);
    EXPECT_TRUE(themes->CardBackButtons[1]->CheckMark->ActiveSelf());
    EXPECT_FALSE(themes->CardBackButtons[0]->CheckMark->ActiveSelf());
    const auto actions = ScreenActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "scr_ap_themes_cardback_show"), actions.end());
    EXPECT_EQ(actions.back(), "scr_ap_themes_cardback_pick_1");
}

TEST_F(ThemesScreenTest, LockedItemsAnswerWithTheirDialogOverTheScreen) {
    Open();
    Page("themes-background");
    Press("theme-bg-1");
    Settle();
    // A dialog leaves the themes screen open beneath it, so both names are listed, in this order.
    EXPECT_EQ(ui->OpenScreens(), (std::vector<std::string>{"Themes", "PopUp"}));
    EXPECT_EQ(ui->PopUpTitleText(), "Alert");
    EXPECT_EQ(ui->PopUpMessage(), BgButton::DailyHint);
    Press("popup-yes");
    Settle();
    EXPECT_EQ(ui->OpenScreens(), std::vector<std::string>{"Themes"});

    // Rating: no rating service here, so the failure dialog.
    Press("theme-bg-3");
    Settle();
    EXPECT_EQ(ui->PopUpMessage(), ThemesManager::AdFailedText);
    Press("popup-yes");
    Settle();
    // Neither dialog may change the player's data: the background stays at index 0 and nothing is
    // unlocked.
    EXPECT_EQ(session.player.setting.BgThemesIndex, 0);
    EXPECT_TRUE(session.player.AnimatedBgUnlock.empty());
}
