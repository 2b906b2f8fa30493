/*
 * Fades a screen through its FadeGroup and switches the object on and off around the fade.
 * Activation starts the fade-in through OnEnable, while Show must start it itself when it
 * interrupts a fade-out, as the object is still active then.
 */
#include "screens/UiAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/FadeGroup.h"
#include "screens/AudioManager.h"

void UiAnimation::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<FadeGroup>();
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void UiAnimation::OnEnable() {
    if (canvasGroup) Tween::Fade(canvasGroup, 1, FadeSeconds);
}

void UiAnimation::Show() {
    if (isDisable) {
        // Left running, this fade would hide the screen again at its end.
        fadeOut_.Kill();
        isDisable = false;
        if (canvasGroup) canvasGroup->SetInteractable(true);
        if (canvasGroup) Tween::Fade(canvasGroup, 1, FadeSeconds);
    }
    Object().SetActive(true);
}

void UiAnimation::Disable(bool sound, std::function<void()> callback) {
    if (!Object().ActiveSelf() || FadingOut()) return;
    isDisable = true;
    if (sound) AudioManager::PlaySound("CloseUI");
    SceneObject* screen = &Object();
    if (!canvasGroup) {
        isDisable = false;
        screen->SetActive(false);
        if (callback) callback();
        return;
    }
    FadeGroup* group = canvasGroup;
    group->SetInteractable(false);
    Tween::Kill(screen);
    fadeOut_ = Tween::Fade(group, 0, FadeSeconds);
    fadeOut_.OnComplete([this, group, screen, callback = std::move(callback)] {
        // Input and the flag are restored before the callback runs, so a callback may call Show
        // again.
        group->SetInteractable(true);
        isDisable = false;
        screen->SetActive(false);
        if (callback) callback();
    });
}
