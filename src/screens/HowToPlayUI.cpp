/*
 * Keeps the page view, the page buttons and the description in step. A button press scrolls and
 * then runs ChangeEnd, which logs the page, disables its button and starts a coroutine that fades
 * the text out, swaps it and fades it in.
 */
#include "screens/HowToPlayUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "screens/AudioManager.h"
#include "services/TrackingLog.h"

void HowToPlayUI::Start() {
    if (horizontalScrollSnap) horizontalScrollSnap->GoToPage(0, false);
    if (!text.empty() && descriptionText) descriptionText->SetText(text.front());
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->SetInteractable(i != 0);
}

void HowToPlayUI::GoToPage(int index) {
    AudioManager::PlaySound("Button");
    if (horizontalScrollSnap) horizontalScrollSnap->GoToPage(index);
    ChangeEnd(index);
}

// Only this screen's description fade is completed: the table's animations
// run on behind the screen and are left alone.
void HowToPlayUI::ChangeEnd(int index) {
    // Pages count from 0 but are logged from 1: index 0 ends in _01.
    TrackingLog::Instance().SendScreenFlow("scr_ap_tutorial_0" + std::to_string(index + 1));
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->SetInteractable(static_cast<int>(i) != index);
    if (descriptionText) Tween::Kill(&descriptionText->Object(), true);
    // A swap still waiting on its fade would otherwise resume later and put an older page's text
    // over the new one.
    StopAllRoutines();
    StartRoutine(SwapDescription(index));
}

Routine HowToPlayUI::SwapDescription(int index) {
    if (!descriptionText) co_return;
    TweenHandle fadeOut = Tween::Fade(descriptionText, 0, FadeSeconds);
    co_await ForTween(fadeOut);
    // An index without text keeps the old description, which still fades back in.
    if (index >= 0 && static_cast<size_t>(index) < text.size()) descriptionText->SetText(text[static_cast<size_t>(index)]);
    Tween::Fade(descriptionText, 1, FadeSeconds);
}
