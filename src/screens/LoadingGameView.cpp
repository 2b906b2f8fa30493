#include "screens/LoadingGameView.h"

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void LoadingGameView::initComponent() {
    StopRoutine(dots_);
    dots_ = StartRoutine(Dots());
}

void LoadingGameView::Start() { TweenBar(CreepTo, CreepSeconds); }

void LoadingGameView::OnUpdateProcessLoading(bool isCompleted, float process) {
    if (isCompleted) StopRoutine(dots_);
    updateSlider(process);
}

void LoadingGameView::updateSlider(float process) { TweenBar(process, FollowSeconds); }

void LoadingGameView::TweenBar(float to, float seconds) {
    barTween_.Kill();
    if (!sliderLoading) return;
    Slider* bar = sliderLoading;
    barTween_ = Tween::Value(bar->Value(), to, seconds, [bar](float value) { bar->SetValue(value); })
                    .SetEase(Ease::Linear);
}

// The caption with no, one, ... maxCountUpdate dots, one step per
// countdownTimeUpdate seconds. The caption is taken at the first frame, so a
// view wired after it woke keeps its caption.
Routine LoadingGameView::Dots() {
    co_await NextFrame();
    const std::string caption = txtLoading ? txtLoading->GetText() : "";
    float timer = 0;
    int count = 0;
    while (true) {
        timer += Time::DeltaTime();
        if (timer > countdownTimeUpdate) {
            timer = 0;
            if (++count > maxCountUpdate) count = 0;
            if (txtLoading) txtLoading->SetText(count == 0 ? caption : txtLoading->GetText() + ".");
        }
        co_await NextFrame();
    }
}
