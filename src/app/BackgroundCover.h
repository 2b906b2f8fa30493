#pragma once
// Keeps a full-screen picture covering its canvas on every screen shape: the
// picture keeps its proportions and grows until it fills both directions,
// cropping what overflows (tall phones crop nothing of a 9:19.5 picture, a
// 3:4 tablet crops its top and bottom).

#include "engine/core/Component.h"

class BackgroundCover : public Component {
public:
    void LateUpdate() override;
};
