/*
 * Keeps the settings switches, the player's settings record and the running game in step. Showing
 * the screen copies the stored values into the switches a little later, without running their
 * handlers. A flip by the player takes the other path: its handler applies the change, plays the
 * toggle sound and fades the grey cover. Wire has to run after the switch pointers are set, and
 * the session and manager may be null, in which case their part is skipped. Opening another screen
 * fades this one out first and shows the other when that is done.
 */
#include "screens/SettingUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "runtime/LaterFrame.h"
#include "screens/AudioManager.h"
#include "screens/SideUI.h"
#include "screens/UIManager.h"
#include "screens/UiAnimation.h"
#include "services/LocalPushManager.h"
#include "services/TrackingLog.h"

namespace {
// Builds the event name from the option and its state: "sound" with true sends
// scr_ap_settings_sound_on.
void Report(const std::string& option, bool on) {
    TrackingLog::Instance().SendScreenFlow("scr_ap_settings_" + option + (on ? "_on" : "_off"));
}
}  // namespace

void SettingUI::Wire() {
    // The toggle pointer is read here, at the time of the call, so a switch assigned later stays
    // unconnected. Null switches are skipped, which lets a screen leave some out.
    auto bind = [this](Toggle* toggle, void (SettingUI::*handler)(bool)) {
        if (toggle) toggle->onValueChanged.AddListener([this, handler](bool on) { (this->*handler)(on); });
    };
    bind(SoundOn, &SettingUI::SoundToggle);
    bind(MusicOn, &SettingUI::MusicToggle);
    bind(NoticificationOn, &SettingUI::NoticificationToggle);
    bind(LeftHand, &SettingUI::LefthandToggle);
    bind(Draw1, &SettingUI::Draw1Toggle);
    bind(ShowWinnable, &SettingUI::ShowWinnableToggle);
}

void SettingUI::OnEnable() {
    if (uidText) uidText->SetText("Guest");
    // The switches are set from a routine that first waits on LaterFrame, not within the enabling
    // call itself.
    StartRoutine(SetTogglesLater());
}

Routine SettingUI::SetTogglesLater() {
    auto frame = LaterFrame();
    co_await frame;
    ChangeToggleSetting();
}

void SettingUI::FadeCover(Image* cover, bool on) {
    // The cover's target alpha is the reverse of the option: on fades it to 0 and off to 1.
    if (cover) Tween::Fade(cover, on ? 0.0f : 1.0f, CoverFadeSeconds);
}

// The switches take the stored values without running their handlers.
void SettingUI::ChangeToggleSetting() {
    if (!session) return;
    const Setting& setting = session->Player().setting;
    // The draw switch follows the manager's pick, not the settings record, and is inverted: a
    // draw-one pick gives false. Without a manager it shows draw one.
    const bool drawThree = manager && !manager->IsDraw1Pick();
    const std::pair<Toggle*, bool> states[] = {{SoundOn, setting.Sound},
                                               {MusicOn, setting.Music},
                                               {NoticificationOn, setting.Noticification},
                                               {LeftHand, setting.LeftHand},
                                               {Draw1, drawThree},
                                               {ShowWinnable, setting.ShowWinnable}};
    // Notifying here would play toggle sounds, send tracking events and raise the draw-three
    // dialog each time the screen opened. Since the handlers don't run, the covers have to be
    // faded separately below.
    for (const auto& [toggle, on] : states)
        if (toggle) toggle->SetIsOnWithoutNotify(on);
    FadeCover(SoundOnBg, setting.Sound);
    FadeCover(MusicOnBg, setting.Music);
    FadeCover(NoticificationOnBg, setting.Noticification);
    FadeCover(LeftHandBg, setting.LeftHand);
    FadeCover(Draw1Bg, drawThree);
    FadeCover(ShowWinnableBg, setting.ShowWinnable);
}

void SettingUI::ShowWinnableToggle(bool on) {
    if (session) session->Player().setting.ShowWinnable = on;
    AudioManager::PlaySound("Toggle");
    FadeCover(ShowWinnableBg, on);
}

// The toggle sound is heard only when sound is now on.
void SettingUI::SoundToggle(bool on) {
    // The audio manager is switched before the toggle sound is played, so turning sound on is
    // heard and turning it off is silent.
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundEffect(on);
    if (session) session->Player().setting.Sound = on;
    AudioManager::PlaySound("Toggle");
    Report("sound", on);
    FadeCover(SoundOnBg, on);
}

void SettingUI::MusicToggle(bool on) {
    // Music is switched at once, and the record keeps the choice. No tracking event is sent for
    // this switch.
    if (AudioManager* audio = AudioManager::Instance()) audio->Music(on);
    if (session) session->Player().setting.Music = on;
    AudioManager::PlaySound("Toggle");
    FadeCover(MusicOnBg, on);
}

void SettingUI::NoticificationToggle(bool on) {
    Log::Info("Noticification Change");
    if (session) session->Player().setting.Noticification = on;
    // Turning reminders on asks the desktop whether it can show them.
    if (on) LocalPushManager::Instance().TurnOnNoti();
    AudioManager::PlaySound("Toggle");
    Report("notification", on);
    FadeCover(NoticificationOnBg, on);
}

void SettingUI::LefthandToggle(bool on) {
    if (session) session->Player().setting.LeftHand = on;
    // The setting is stored even when no layout function is set; calling an empty one would throw.
    if (ChangeHandMode) ChangeHandMode(on);
    AudioManager::PlaySound("Toggle");
    Report("lefthanded", on);
    FadeCover(LeftHandBg, on);
}

// The running game keeps its draw; the next new deal takes the pick.
void SettingUI::Draw1Toggle(bool on) {
    if (manager) {
        // The dialog's callback captures this local pointer and so doesn't depend on the settings
        // screen itself.
        UIManager* ui = manager;
        ui->ShowPopUp(Draw3Message, "Alert", [ui] { ui->DoNoThing(); }, "Ok");
        // The switch means draw three while the pick means draw one, so the value is inverted: on
        // gives SetDraw1Pick(false).
        ui->SetDraw1Pick(!on);
    }
    AudioManager::PlaySound("Toggle");
    Report("draw3", on);
    FadeCover(Draw1Bg, on);
}

void SettingUI::OpenChild(SceneObject* screen) {
    if (!screen) return;
    // Only a screen with a SideUI has an enum name to report; others open without a tracking
    // event.
    if (SideUI* child = screen->GetComponent<SideUI>())
        TrackingLog::Instance().SendScreenFlow("scr_ap_settings_" + getScreenNameByEnum(child->thisGameScreen));
    // The screen may be destroyed while this one fades out, so the callback holds a handle and
    // tests it before use.
    Handle<SceneObject> target(screen);
    auto show = [target] {
        if (!target) return;
        if (UiAnimation* fade = target->GetComponent<UiAnimation>())
            fade->Show();
        else
            target->SetActive(true);
    };
    // With no animation to wait for, the other screen is shown immediately. A target that has its
    // own UiAnimation is faded in, otherwise it is just activated.
    if (uiAnimation)
        uiAnimation->Disable(false, show);
    else
        show();
    AudioManager::PlaySound("OpenUI");
}
