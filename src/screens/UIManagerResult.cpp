// The screen manager's side of the end of a won game (the result screen and
// the celebration before it) and of the statistics screen.

#include "engine/core/SceneObject.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Toggle.h"
#include "screens/CinematicTool.h"
#include "screens/DrawStats.h"
#include "screens/UIManager.h"
#include "screens/VegasStats.h"
#include "screens/WinUI.h"
#include "services/TrackingLog.h"

// --- Win sequence ------------------------------------------------------------------------

void UIManager::OnWinSequence(int step, int score, int total, int seconds) {
    if (!winUIScript) return;
    winUIScript->Step = step;
    winUIScript->Score = score;
    winUIScript->TotalScore = total;
    winUIScript->PlayTime = seconds;
    CaculateTime(seconds);
    if (CinematicToolScript)
        CinematicToolScript->Play();
    else
        ShowWinScreen();
}

void UIManager::ShowWinScreen() { ScreenStack::Open(Screen(GameScreen::Result)); }

// --- Statistics screen ---------------------------------------------------------------------

namespace {
void ShowStatPage(UIManager& ui, int page, const char* action) {
    TrackingLog::Instance().SendScreenFlow(action);
    if (ui.StatScroll) ui.StatScroll->GoToPage(page);
    ui.PlaySound("Button");
}
}  // namespace

void UIManager::StatDraw1Toggle(bool b) {
    if (b) ShowStatPage(*this, 0, "scr_ap_statistics_01");
}

void UIManager::StatDraw3Toggle(bool b) {
    if (b) ShowStatPage(*this, 1, "scr_ap_statistics_02");
}

void UIManager::StatVegasToggle(bool b) {
    if (b) ShowStatPage(*this, 2, "scr_ap_statistics_03");
}

void UIManager::StatScorllChange(int page) {
    if (page >= 0 && static_cast<size_t>(page) < StatToggle.size() && StatToggle[static_cast<size_t>(page)])
        StatToggle[static_cast<size_t>(page)]->SetIsOn(true);
}

void UIManager::ResetStatsClick() {
    TrackingLog::Instance().SendScreenFlow("scr_ap_statistics_reset");
    PlaySound("Button");
    ShowPopUp("Do you want to reset your statistic?", "Alert", [this] { ResetConfirmed(); }, [this] { DoNoThing(); },
              "Yes", "No");
}

void UIManager::ResetConfirmed() {
    TrackingLog::Instance().SendScreenFlow("scr_ap_statistics_resetconfirmed");
    if (session) session->Player().ResetStats();
    if (draw1StatsScript) draw1StatsScript->ResetText();
    if (draw3StatsScript) draw3StatsScript->ResetText();
    if (vegasStatScript) vegasStatScript->ResetText();
    DoNoThing();
}
