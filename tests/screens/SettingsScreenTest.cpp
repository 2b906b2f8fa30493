// Index: the switches and what they write, the children opened from the
// settings screen, the how-to-play pages.

#include <algorithm>

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/HowToPlayUI.h"
#include "screens/SettingUI.h"

namespace {
using Screens = std::vector<std::string>;

// The cast matches the size_t baselines the tests store, because std::count returns a signed
// difference.
size_t Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), item));
}
}  // namespace

class SettingsScreenTest : public ScreensTest {
protected:
    // Settle lets the opening fade end before a test reads or presses a switch.
    void Open() {
        Press("settings");
        Settle();
    }
    SettingUI& Settings() { return *ui->Parts().settings; }
};

// The stored settings are written before Build and the draw pick after it, because the pick is
// held by ui, not by the session.
TEST_F(SettingsScreenTest, SwitchesShowTheStoredSettingsAndTheDrawPick) {
    session.player.setting.Music = false;
    session.player.setting.LeftHand = true;
    Build();
    ui->SetDraw1Pick(false);
    Open();
    EXPECT_TRUE(Settings().SoundOn->IsOn());
    EXPECT_FALSE(Settings().MusicOn->IsOn());
    EXPECT_TRUE(Settings().LeftHand->IsOn());
    // This switch is the inverse of the pick: SetDraw1Pick(false) must show it on.
    EXPECT_TRUE(Settings().Draw1->IsOn()) << "on means draw three";
    EXPECT_FLOAT_EQ(Settings().MusicOnBg->Alpha(), 1) << "the grey cover shows while off";
    EXPECT_FLOAT_EQ(Settings().SoundOnBg->Alpha(), 0);
    EXPECT_EQ(Settings().uidText->GetText(), "Guest");
    EXPECT_TRUE(session.player.setting.Sound) << "showing the switches changes nothing stored";
}

TEST_F(SettingsScreenTest, TurningSoundOffIsSilentAndTurningItOnIsHeard) {
    Build();
    Open();
    // The baseline is taken with the screen already open, so Toggle sounds from the opening cannot
    // upset the counts. Switching off must leave the count as it was, and switching on must add
    // exactly one.
    const size_t before = Count(Played(), "Toggle");
    Press("sound");
    EXPECT_FALSE(session.player.setting.Sound);
    EXPECT_EQ(Count(Played(), "Toggle"), before);
    Press("sound");
    EXPECT_TRUE(session.player.setting.Sound);
    EXPECT_EQ(Count(Played(), "Toggle"), before + 1);
    EXPECT_EQ(ScreenActions().back(), "scr_ap_settings_sound_on");
}

TEST_F(SettingsScreenTest, LeftHandedIsStoredAndHandedToTheTable) {
    Build();
    std::vector<bool> laidOut;
    // The recorder is installed after Build because Settings() reaches the screen through ui. It
    // takes the place of whatever callback was set, so no table is laid out here.
    Settings().ChangeHandMode = [&](bool left) { laidOut.push_back(left); };
    Open();
    Press("lefthand");
    Press("lefthand");
    // Two presses from the off state give true and then false, so the order proves that the new
    // value is passed and not the old one.
    EXPECT_EQ(laidOut, (std::vector<bool>{true, false}));
    EXPECT_FALSE(session.player.setting.LeftHand);
}

TEST_F(SettingsScreenTest, DrawThreeWaitsForTheNextDealAndSaysSo) {
    Build();
    Open();
    // The pick changes at once, but the stored Draw1 stays true until a deal. The notice is read
    // only after Settle, and answering it must leave the settings screen open underneath.
    Press("settings-draw3");
    EXPECT_FALSE(ui->IsDraw1Pick());
    EXPECT_TRUE(session.player.setting.Draw1) << "the running game keeps its draw";
    Settle();
    EXPECT_EQ(ui->PopUpMessage(), SettingUI::Draw3Message);
    EXPECT_EQ(ui->PopUpTitleText(), "Alert");
    Press("popup-yes");
    Settle();
    EXPECT_EQ(ui->OpenScreens(), Screens{"Settings"});
}

TEST_F(SettingsScreenTest, AChildOpensOnlyAfterTheSettingsScreenHasFadedOutWithoutItsCloseSound) {
    Build();
    Open();
    const size_t closes = Count(Played(), "CloseUI");
    Press("stats");
    EXPECT_EQ(ui->OpenScreens(), Screens{"Settings"}) << "still fading out";
    // Eight frames into the fade the child must still be inactive; only the full Settle below may
    // show it.
    Frames(8);
    EXPECT_FALSE(ui->Screen(GameScreen::Statistic)->ActiveSelf());
    Settle();
    EXPECT_EQ(ui->OpenScreens(), Screens{"Statistics"});
    // Compared with the count from before the press, so a CloseUI played at any point of the
    // switch would fail here.
    EXPECT_EQ(Count(Played(), "CloseUI"), closes);
    EXPECT_EQ(Played().back(), "OpenUI");
    std::vector<std::string> actions = ScreenActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "scr_ap_settings_statistic"), actions.end());
}

TEST_F(SettingsScreenTest, HowToPlayChangesItsDescriptionAndGatesThePageButtons) {
    Build();
    Open();
    Press("howtoplay");
    Settle();
    HowToPlayUI& howTo = *ui->Screen(GameScreen::Tutorial)->GetComponent<HowToPlayUI>();
    // An assertion that ends the test, because text[2] is read further down.
    ASSERT_GE(howTo.text.size(), 3u);
    EXPECT_EQ(howTo.descriptionText->GetText(), howTo.text[0]);
    // The button of the page on show is disabled, so page 0 locks buttons[0] and page 2 locks
    // buttons[2].
    EXPECT_FALSE(howTo.buttons[0]->Interactable());

    // Button names count from 1 and pages from 0, so howtoplay-3 leads to page 2 and reports
    // scr_ap_tutorial_03.
    Press("howtoplay-3");
    Settle();
    Frames(10);
    EXPECT_EQ(howTo.horizontalScrollSnap->CurrentPage(), 2);
    EXPECT_EQ(howTo.descriptionText->GetText(), howTo.text[2]);
    EXPECT_FLOAT_EQ(howTo.descriptionText->Alpha(), 1);
    EXPECT_TRUE(howTo.buttons[0]->Interactable());
    EXPECT_FALSE(howTo.buttons[2]->Interactable());
    EXPECT_EQ(ScreenActions().back(), "scr_ap_tutorial_03");

    // Called directly, without a scroll: the reported number is the index passed plus one, so 0
    // gives 01.
    howTo.ChangeEnd(0);
    EXPECT_EQ(ScreenActions().back(), "scr_ap_tutorial_01");
}
