#pragma once
// A small burst of sparks, played each time its object is shown: the
// sparks (its children) fly outward from the centre and fade out. Used for
// the foundation effect of each suit and for touch effects.

#include "engine/core/Component.h"

class SparkBurst : public Component {
public:
    float duration = 0.5f;  // seconds
    float reach = 120;      // distance travelled, in the object's local units

    void OnEnable() override;
    void Update() override;

private:
    void Place(float t);
    float elapsed_ = 0;
};
