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

// The caption with no, one, ... maxCountUpdate dots, one step per countdownTimeUpdate seconds.
Routine LoadingGameView::Dots() {
    const std::string caption = txtLoading ? txtLoading->GetText() : "";
    float timer = 0;
    int count = 0;
    while (true) {
        co_await NextFrame();
        timer += Time::DeltaTime();
        if (timer <= countdownTimeUpdate) continue;
        timer = 0;
        if (++count > maxCountUpdate) {
            count = 0;
            if (txtLoading) txtLoading->SetText(caption);
        } else if (txtLoading) {
            txtLoading->SetText(txtLoading->GetText() + ".");
        }
    }
}
