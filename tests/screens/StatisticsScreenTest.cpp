// Index: the pages' figures, the tabs and the swipe, the reset and its dialog.

#include <algorithm>

#include "ScreensFixture.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/DrawStats.h"
#include "screens/StatsScreen.h"
#include "screens/VegasStats.h"

class StatisticsScreenTest : public ScreensTest {
protected:
    // Goes straight to the statistics screen, without passing through the settings screen.
    void Open() {
        ui->SettingButtonClick(ui->Screen(GameScreen::Statistic));
        Settle();
    }
    // The order is played, won, high score, fewest moves, fastest win, total time; the expected
    // lists in the tests rely on it.
    std::vector<std::string> Draw1Texts() {
        DrawStats& page = *ui->Parts().stats->draw1;
        return {page.GamePlayed->GetText(), page.GameWon->GetText(),    page.HighScore->GetText(),
                page.FewestMove->GetText(), page.FastestWin->GetText(), page.TotalTime->GetText()};
    }
};

TEST_F(StatisticsScreenTest, APlayerWhoNeverWonSeesZeroMovesAndNoFastestTime) {
    session.player.Draw1.GamesPlayed = 3;
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, shown as 01:02:05. The record
    // has no win, so fewest moves must read 0 and fastest win 00:00.
    session.player.Draw1.TotalTime = 3725;
    Build();
    Open();
    EXPECT_EQ(Draw1Texts(), (std::vector<std::string>{"3", "0", "0", "0", "00:00", "01:02:05"}));
}

TEST_F(StatisticsScreenTest, PagesShowTheirOwnRecordsWhenShown) {
    Build();
    // The records change after Build and before Open, so the pages must read them when shown;
    // texts filled in once at build time would fail. The 260 in Draw3 is the fastest win in
    // seconds: 4 x 60 + 20 gives 04:20.
    session.player.Draw3 = {7, 2, 1450, 95, 260, 1800};
    session.player.Vegas = {4, 1, -208, 190, 30};
    Open();
    EXPECT_EQ(ui->Parts().stats->draw3->FewestMove->GetText(), "95");
    EXPECT_EQ(ui->Parts().stats->draw3->FastestWin->GetText(), "04:20");
    EXPECT_EQ(ui->Parts().stats->vegas->MoneyLose->GetText(), "-208") << "stakes paid keep their minus sign";
    EXPECT_EQ(ui->Parts().stats->vegas->MoneyWon->GetText(), "190");
    EXPECT_EQ(ui->Parts().stats->vegas->HighScore->GetText(), "30");
}

TEST_F(StatisticsScreenTest, TabsScrollToTheirPageAndASwipeTurnsItsTabOn) {
    Build();
    Open();
    // Pages count from 0 and the reported actions from 1: the Vegas tab leads to page 2 and
    // reports 03, the draw-three tab to page 1 and reports 02.
    Press("stats-vegas");
    Settle();
    EXPECT_EQ(ui->Parts().stats->pages->CurrentPage(), 2);
    Press("stats-draw3");
    Settle();
    EXPECT_EQ(ui->Parts().stats->pages->CurrentPage(), 1);
    std::vector<std::string> actions = ScreenActions();
    // Searched for in the whole list, because the second tab press has already added a later
    // action.
    EXPECT_NE(std::find(actions.begin(), actions.end(), "scr_ap_statistics_03"), actions.end());
    EXPECT_EQ(actions.back(), "scr_ap_statistics_02");

    // A swipe is imitated in two steps: the page is moved, then the scroll handler is called with
    // its index. The draw-three tab was on before, so the handler must also turn that one off.
    ui->Parts().stats->pages->GoToPage(0, false);
    ui->StatScorllChange(0);
    EXPECT_TRUE(ui->Parts().stats->tabs[0]->IsOn());
    EXPECT_FALSE(ui->Parts().stats->tabs[1]->IsOn());
}

TEST_F(StatisticsScreenTest, ResetAsksFirstThenClearsTheFiguresShown) {
    session.player.Draw1 = {10, 4, 3000, 80, 150, 2000};
    session.player.Draw1RandomWinRate = 35;
    Build();
    Open();
    Press("stats-reset");
    Settle();
    EXPECT_EQ(ui->PopUpTitleText(), "Alert");
    EXPECT_EQ(ui->PopUpMessage(), "Do you want to reset your statistic?");
    // The refusal is tried first, while the figures are still non-zero, so a reset made before the
    // answer would show up here.
    Press("popup-no");
    Settle();
    EXPECT_EQ(session.player.Draw1.GamesPlayed, 10) << "No keeps them";

    Press("stats-reset");
    Settle();
    Press("popup-yes");
    Settle();
    EXPECT_EQ(session.player.Draw1.GamesPlayed, 0);
    // The win rate goes back to its starting constant, which is compared by name so the test
    // follows a change of that value.
    EXPECT_EQ(session.player.Draw1RandomWinRate, PlayerStat::StartWinRate);
    // A total time of zero is shown without an hours part, unlike the 01:02:05 of a longer one.
    EXPECT_EQ(Draw1Texts(), (std::vector<std::string>{"0", "0", "0", "0", "00:00", "00:00"}));
    EXPECT_EQ(ui->OpenScreens(), std::vector<std::string>{"Statistics"}) << "the dialog closes, the screen stays";
    EXPECT_EQ(ScreenActions().back(), "scr_ap_statistics_resetconfirmed");
}
