#pragma once
// The fade of an overlay screen: it starts transparent, fades in over 0.25 s
// each time the screen is shown, and Disable fades it out over 0.25 s before
// hiding it. A close request while a fade-out runs is ignored, so closing all
// screens and then the clicked one again runs one fade only.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TweenHandle.h"

class FadeGroup;
class SideUI;

class UiAnimation : public Component {
public:
    static constexpr float FadeSeconds = 0.25f;

    FadeGroup* canvasGroup = nullptr;
    bool isDisable = false;  // a fade-out is running
    SideUI* sideUI = nullptr;

    // Shows the screen; a fade-out still running is called off first.
    void Show();
    // Fades out (with the "CloseUI" sound when sound), hides the screen, then
    // runs callback. Ignored when hidden or already fading out.
    void Disable(bool sound, std::function<void()> callback = {});
    bool FadingOut() const { return isDisable && fadeOut_.IsActive(); }

    void Awake() override;
    void OnEnable() override;

private:
    TweenHandle fadeOut_;
};
