#pragma once
// Fits a canvas's 1080 x 1920 reference inside any screen: on screens taller
// than the reference the width decides the scale, on wider ones the height,
// so nothing of the reference is ever cut off and the edges gain room.

#include "engine/core/Component.h"

class CanvasFit : public Component {
public:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};
