#pragma once
// The settings screen: switches for sound, music, notifications, the
// left-handed table and draw three, written straight into the player's
// settings record (the session saves it at pause and quit), and buttons that
// open the other screens as its children.
//
// Each switch has a grey "off" cover (the ...Bg images) that fades out while
// its option is on. Draw three takes effect with the next new deal, which the
// dialog says. The left-handed table itself is laid out by the table through
// ChangeHandMode, which the app wires once the table offers it.

#include <functional>

#include "engine/core/Component.h"

class FadeGroup;
class Image;
class SceneObject;
class ScreenSession;
class Text;
class Toggle;
class UIManager;
class UiAnimation;

class SettingUI : public Component {
public:
    static constexpr float CoverFadeSeconds = 0.1f;
    static constexpr const char* Draw3Message = "This change will take effect in New Game";

    FadeGroup* canvasGroup = nullptr;
    Toggle* SoundOn = nullptr;
    Toggle* MusicOn = nullptr;
    Toggle* NoticificationOn = nullptr;
    Toggle* LeftHand = nullptr;
    Toggle* Draw1 = nullptr;  // on means draw three
    Toggle* ShowWinnable = nullptr;  // the HUD's winnable-from-here mark
    Image* SoundOnBg = nullptr;
    Image* MusicOnBg = nullptr;
    Image* NoticificationOnBg = nullptr;
    Image* LeftHandBg = nullptr;
    Image* Draw1Bg = nullptr;
    Image* ShowWinnableBg = nullptr;
    Text* uidText = nullptr;
    UiAnimation* uiAnimation = nullptr;

    UIManager* manager = nullptr;
    ScreenSession* session = nullptr;
    // Lays the table out for the left hand (true) or the right; unset, only the setting changes.
    std::function<void(bool)> ChangeHandMode;

    // Sets the switches from the settings record and the screen manager's draw pick.
    void ChangeToggleSetting();
    void SoundToggle(bool on);
    void MusicToggle(bool on);
    void NoticificationToggle(bool on);
    void LefthandToggle(bool on);
    void Draw1Toggle(bool on);
    void ShowWinnableToggle(bool on);
    // Fades this screen out without its close sound, then shows screen.
    void OpenChild(SceneObject* screen);

    // Connects the switches to their handlers.
    void Wire();
    void OnEnable() override;

private:
    Routine SetTogglesLater();
    static void FadeCover(Image* cover, bool on);
};
