#pragma once
// Turns its object steadily (a decoration: the rays behind the trophy).

#include "engine/core/Component.h"

class Rotate : public Component {
public:
    float degreesPerSecond = 100;

    void Awake() override;
    void Update() override;

private:
    float start_ = 0;
    float turned_ = 0;
};
