#pragma once
// Binds its object's canvas to the main camera at start, so the canvas lays
// itself out for the camera that draws it.

#include "engine/core/Component.h"

class CanvasCameraHelper : public Component {
public:
    void Start() override;
};
