/*
 * Switches the analytics screen as the bar is enabled and disabled; each event name is built while
 * the how-to-win screen is meant to be current, so the switch back waits for the deferred call.
 */
#include "screens/AutoPlayPanel.h"

#include "engine/core/SceneObject.h"
#include "services/Async.h"
#include "services/TrackingLog.h"

void AutoPlayPanel::OnEnable() {
    TrackingLog& tracking = TrackingLog::Instance();
    tracking.OnChangeGameScreen(GameScreen::HowtoWin);
    tracking.SendScreenFlow("scr_ap_" + tracking.CurrentGameScreenName() + "_show");
}

void AutoPlayPanel::OnDisable() {
    TrackingLog& tracking = TrackingLog::Instance();
    tracking.SendScreenFlow("scr_ap_" + tracking.CurrentGameScreenName() + "_close");
    if (footer) footer->SetActive(true);
    // The deferred call holds a handle, so it can tell when the log is gone and do nothing.
    Handle<TrackingLog> later(&tracking);
    Async::Call([later] {
        if (!later) return;
        later->OnChangeGameScreen(GameScreen::GamePlay);
        later->SendScreenFlow("scr_ap_newgame");
    });
}
