/*
 * Reports an overlay screen to analytics and to the screen stack as its object is switched on and
 * off. OnEnable stores the tracking handle that OnDisable needs, so a screen that never reported
 * its opening reports no closing either.
 */
#include "screens/SideUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "screens/UIManager.h"
#include "screens/UiAnimation.h"
#include "services/Async.h"
#include "services/TrackingLog.h"

void SideUI::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<FadeGroup>();
    if (!uiAnimation) uiAnimation = GetComponent<UiAnimation>();
}

bool SideUI::IsDialog() const { return thisGameScreen == GameScreen::PopUp; }

void SideUI::OnEnable() {
    if (!IsDialog()) {
        TrackingLog& tracking = TrackingLog::Instance();
        tracking_ = Handle<TrackingLog>(&tracking);
        tracking.OnChangeGameScreen(thisGameScreen);
        tracking.SendScreenFlow("scr_ap_" + getScreenNameByEnum(thisGameScreen) + "_show");
    }
    if (manager) {
        manager->Screens().Shown(Object());
        manager->CheckPauseGame();
    }
}

void SideUI::OnDisable() {
    if (!IsDialog() && tracking_) {
        TrackingLog* tracking = tracking_.Get();
        // The event's name comes from the tracker's current screen, so it is sent before that is
        // set back to GamePlay.
        tracking->SendScreenFlow("scr_ap_" + tracking->CurrentGameScreenName() + "_close");
        tracking->OnChangeGameScreen(GameScreen::GamePlay);
        // Looked at again later: if another screen has opened meanwhile, the tracker has left
        // GamePlay and no event is sent.
        Handle<TrackingLog> later = tracking_;
        Async::Call([later] {
            if (later && later->CurrentScreen() == GameScreen::GamePlay) later->SendScreenFlow("scr_ap_newgame");
        });
    }
    if (manager) {
        manager->Screens().Hidden(Object());
        manager->CheckPauseGame();
    }
}

void SideUI::PointerClick() {
    if (uiAnimation) uiAnimation->Disable(true);
}
