#pragma once
// The loading view shown while the game boots: a caption whose dots count up
// (one more every countdownTimeUpdate seconds, back to none after
// maxCountUpdate) and a bar that creeps to 0.95 over 4 s while nothing is
// reported, then follows what the boot reports (updateSlider).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TweenHandle.h"

class Slider;
class Text;

class LoadingGameView : public Component {
public:
    static constexpr float CreepTo = 0.95f;
    static constexpr float CreepSeconds = 4.0f;
    static constexpr float FollowSeconds = 0.1f;

    Text* txtLoading = nullptr;
    Slider* sliderLoading = nullptr;
    float countdownTimeUpdate = 0.4f;
    int maxCountUpdate = 3;

    void Awake() override { initComponent(); }
    void Start() override;
    void OnDestroy() override { barTween_.Kill(); }

    // Starts the dot routine (again).
    void initComponent();
    // Completed: the dots stop. In every case the bar goes to process in 0.1 s.
    void OnUpdateProcessLoading(bool isCompleted, float process);
    void updateSlider(float process);

private:
    Routine Dots();
    void TweenBar(float to, float seconds);

    RoutineHandle dots_;
    TweenHandle barTween_;
};
