// The screen manager's side of the end of a won game (the result screen and
// the celebration before it) and of the statistics screen.

#include "engine/core/SceneObject.h"
#include "screens/CinematicTool.h"
#include "screens/StatsScreen.h"
#include "screens/UIManager.h"
#include "screens/WinUI.h"
#include "services/TrackingLog.h"

// --- Win sequence ------------------------------------------------------------------------

void UIManager::OnWinSequence(int step, int score, int total, int seconds) {
    WinUI* result = parts_.result;
    if (!result) return;
    // The figures must be in place before the screen opens, because WinUI::OnEnable reads them to
    // start its counters. For a Vegas game it also overwrites Score and TotalScore, so both are
    // handed over afresh for each win.
    result->Step = step;
    result->Score = score;
    result->TotalScore = total;
    result->PlayTime = seconds;
    CaculateTime(seconds);
    // With a cinematic the screen is not opened here; without one it opens straight away.
    if (parts_.cinematic)
        parts_.cinematic->Play();
    else
        ShowWinScreen();
}

void UIManager::ShowWinScreen() { ScreenStack::Open(Screen(GameScreen::Result)); }

// --- Statistics screen ---------------------------------------------------------------------

void UIManager::ShowStatPage(int page, const char* action) {
    // Pages are numbered from 0: draw one, draw three, then Vegas, as the three toggles below pass
    // them.
    TrackingLog::Instance().SendScreenFlow(action);
    if (parts_.stats) parts_.stats->GoToPage(page);
    PlaySound("Button");
}

void UIManager::StatDraw1Toggle(bool b) {
    if (b) ShowStatPage(0, "scr_ap_statistics_01");
}

void UIManager::StatDraw3Toggle(bool b) {
    if (b) ShowStatPage(1, "scr_ap_statistics_02");
}

void UIManager::StatVegasToggle(bool b) {
    if (b) ShowStatPage(2, "scr_ap_statistics_03");
}

// Passes on a page change that came from scrolling, without the log entry and sound of a toggle.
void UIManager::StatScorllChange(int page) {
    if (parts_.stats) parts_.stats->PageChanged(page);
}

void UIManager::ResetStatsClick() {
    TrackingLog::Instance().SendScreenFlow("scr_ap_statistics_reset");
    PlaySound("Button");
    // Nothing is erased by the click itself; only the Yes answer leads to ResetConfirmed.
    ShowPopUp("Do you want to reset your statistic?", "Alert", [this] { ResetConfirmed(); }, [this] { DoNoThing(); },
              "Yes", "No");
}

void UIManager::ResetConfirmed() {
    TrackingLog::Instance().SendScreenFlow("scr_ap_statistics_resetconfirmed");
    // The record is reset before the texts, since texts refreshed first would show the old figures
    // again.
    if (session_) session_->Player().ResetStats();
    if (parts_.stats) parts_.stats->ResetTexts();
    DoNoThing();
}
