// The game buttons of the screen manager: mode choices, new game, replay,
// daily start, hint, undo, auto-complete and the how-to-win demonstration bar.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "runtime/LaterFrame.h"
#include "screens/UIManager.h"
#include "services/TrackingLog.h"

namespace {
// The result completes the counter name built in ReplayDealClick, so the words match the endings
// of the gameplay_level_id_ counters added by the deal buttons. A value outside the four cases is
// counted as random.
const char* JourneyModeName(gamesModeState mode) {
    switch (mode) {
        case gamesModeState::Random: return "random";
        case gamesModeState::Winning: return "winning";
        case gamesModeState::Daily: return "daily";
        case gamesModeState::Vegas: return "vegas";
    }
    return "random";
}

std::string CurrentScreenName() { return TrackingLog::Instance().CurrentGameScreenName(); }
}  // namespace

// --- Deals ------------------------------------------------------------------------------

void UIManager::DealMode(gamesModeState mode, const char* action, const char* counter) {
    TrackingLog::Instance().SendScreenFlow(action);
    if (session_) session_->AddJourneyCount(counter);
    DisableAllSideUI();
    PlaySound("Button");
    // ReplayDealClick does not replay a Vegas deal, so the button is locked for that mode. Passing
    // true for the other modes unlocks it again after a Vegas game.
    SetReplayInteractable(mode != gamesModeState::Vegas);
    if (session_) session_->RandomDeal(mode);
}

// Acts only when b is true, so a choice that is being switched off deals nothing. The winning and
// Vegas handlers follow the same rule.
void UIManager::RandomDealClick(bool b) {
    if (b) DealMode(gamesModeState::Random, "scr_ap_gamemode_dealrandom", "gameplay_level_id_random");
}

void UIManager::WinningDealClick(bool b) {
    if (b) DealMode(gamesModeState::Winning, "scr_ap_gamemode_dealwinning", "gameplay_level_id_winning");
}

void UIManager::VegasClick(bool b) {
    if (b) DealMode(gamesModeState::Vegas, "scr_ap_gamemode_dealvegas", "gameplay_level_id_vegas");
}

void UIManager::NewGameClick() {
    TrackingLog::Instance().SendScreenFlow("scr_ap_" + CurrentScreenName() + "_newgame");
    PlaySound("Button");
    CurrentGameState* game = Game();
    if (!game) return;
    // A daily game goes through DailyPlayClick, which deals the day in dayPick_ and records it as
    // being played. It gets false because the click has already been logged and its sound played
    // above.
    if (game->ModeStates == gamesModeState::Daily) {
        DailyPlayClick(false);
        return;
    }
    DisableAllSideUI();
    session_->RandomDeal(game->ModeStates);
}

void UIManager::ReplayDealClick() {
    CurrentGameState* game = Game();
    if (!game) return;
    // Copied before the replay starts, so the counter below names the mode that was current at the
    // click.
    const gamesModeState mode = game->ModeStates;
    if (mode != gamesModeState::Vegas) {
        TrackingLog::Instance().SendScreenFlow("scr_ap_" + CurrentScreenName() + "_dealreplay");
        DisableAllSideUI();
        session_->ReplayDeal();
        PlaySound("Button");
    }
    session_->AddJourneyCount(std::string("gameplay_level_id_replay_") + JourneyModeName(mode));
}

// haveSound also decides whether the start is logged: NewGameClick passes false after doing both
// for its own button.
void UIManager::DailyPlayClick(bool haveSound) {
    if (haveSound) {
        TrackingLog::Instance().SendScreenFlow("scr_ap_dailychallenge_start");
        PlaySound("Button");
    }
    DisableAllSideUI();
    SetReplayInteractable(true);
    if (!session_) return;
    session_->AddJourneyCount("gameplay_level_id_daily");
    session_->DailyDeal(dayPick_);
    // The result screen reads DayPlaying to look for the next day to continue with, so the day
    // dealt has to be recorded with the deal.
    session_->SetDayPlaying(dayPick_);
}

// --- Hint, undo, auto-complete -------------------------------------------------------------

void UIManager::HintsClick() {
    CurrentGameState* game = Game();
    if (!game || !Offered().hint) return;
    // Counted before the table is asked, so a request that turns up no useful move still counts as
    // a hint.
    ++game->HintCount;
    std::vector<MoveData> moves = table_->GetHint();
    // A first move that leads to the stock is the sign that nothing useful can be played on the
    // table. The player then gets an announcement instead of a hint animation. An empty list does
    // not take this branch and goes on to HintAnimation.
    if (!moves.empty() && moves.front().to.LocationCode == Location::Stock) {
        session_->SendGameplayTracking("gameplay_stage_lose", {"gameplay_progression", session_->Progression()});
        ShowAnnouncement(NoUsefulMove);
        // The routine's handle is kept in announcementFade_, while the announcement stays up for
        // NoMoveAnnouncementSeconds before it fades.
        announcementFade_ = StartRoutine(FadeOutLater(NoMoveAnnouncementSeconds));
        PlaySound("CardError");
        table_->NoUsefulMove();
        return;
    }
    table_->HintAnimation(std::move(moves));
}

void UIManager::UndoClick() {
    CurrentGameState* game = Game();
    // Undo needs both a game in play and the offer; if either is lacking, the click is answered
    // with the error sound alone.
    if (game && game->isPlaying && Offered().undo)
        table_->Undo();
    else
        PlaySound("CardError");
}

void UIManager::AutoComplete() {
    // The button is hidden first, even if the offer has lapsed since it was shown and nothing is
    // completed.
    ShowAutoComplete(false);
    if (Offered().autoComplete) table_->AutoComplete();
}

// --- How-to-win demonstration -----------------------------------------------------------

void UIManager::AutoPlayClick() {
    CurrentGameState* game = Game();
    if (!game || !Offered().demonstration) return;
    TrackingLog::Instance().SendScreenFlow("scr_ap_leaderboard_howtowin");
    // Puts the speed choice back to normal, so a speed picked in an earlier demonstration is not
    // still marked when the bar appears.
    if (parts_.normalSpeed) parts_.normalSpeed->SetIsOn(true);
    ShowAutoComplete(false);
    if (parts_.autoPlayBar) parts_.autoPlayBar->SetActive(true);
    table_->AutoPlay();
    SetFooterShown(false);
    // Marks the game as a demonstration until AutoPlayStop clears the flag.
    game->isAutoPlay = true;
}

void UIManager::AutoPlay_Pause(bool b) {
    if (!b || !Offered().demonstration) return;
    TrackingLog::Instance().SendScreenFlow("scr_ap_howtowin_pause");
    table_->SetReplayPaused(true);
}

void UIManager::AutoPlay_Play(bool b) {
    if (!b || !Offered().demonstration) return;
    TrackingLog::Instance().SendScreenFlow("scr_ap_howtowin_playx1");
    // Resuming is part of choosing a speed, here and in the x2 and x4 handlers. After a pause,
    // pressing x4 therefore continues at once at QuadReplaySpeed, without a press on play in
    // between.
    table_->SetReplayPaused(false);
    table_->SetReplaySpeed(NormalReplaySpeed);
}

void UIManager::AutoPlay_X2(bool b) {
    if (!b || !Offered().demonstration) return;
    TrackingLog::Instance().SendScreenFlow("scr_ap_howtowin_playx2");
    table_->SetReplayPaused(false);
    table_->SetReplaySpeed(DoubleReplaySpeed);
}

void UIManager::AutoPlay_X4(bool b) {
    if (!b || !Offered().demonstration) return;
    TrackingLog::Instance().SendScreenFlow("scr_ap_howtowin_playx4");
    table_->SetReplayPaused(false);
    table_->SetReplaySpeed(QuadReplaySpeed);
}

void UIManager::AutoPlayStop() {
    if (!Offered().demonstration) return;
    // Pending automatic moves are cleared and the flag dropped before the footer returns. Ending
    // the replay and dealing again are left to StopAutoPlay, because they are spread over two
    // frames.
    table_->ClearAutoComplete();
    if (CurrentGameState* game = Game()) game->isAutoPlay = false;
    DisableAllSideUI();
    SetFooterShown(true);
    StartRoutine(StopAutoPlay());
}

// Ends the demonstration, then deals the same deal again one frame later.
Routine UIManager::StopAutoPlay() {
    table_->EndAutoPlay();
    auto wait = LaterFrame();
    co_await wait;
    // Tested after the wait rather than before it, since the session is used only once the frame
    // has passed.
    if (session_) session_->ReplayDeal();
}

void UIManager::ButtonClick() { PlaySound("Button"); }

void UIManager::ToggleClick() { PlaySound("Toggle"); }
