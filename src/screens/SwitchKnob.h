#pragma once
// The knob of an on/off switch: it glides to the right end of the track
// while its toggle is on and to the left end while off.

#include "engine/core/Component.h"

class Toggle;

class SwitchKnob : public Component {
public:
    static constexpr float GlideRate = 18;  // share of the way covered per second

    Toggle* toggle = nullptr;
    float travel = 30;  // distance of each end from the centre

    void OnEnable() override;
    void LateUpdate() override;

private:
    float Target() const;
};
