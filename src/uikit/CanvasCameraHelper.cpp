/*
 * Hands the main camera to its object's canvas, and does nothing without one.
 */
#include "uikit/CanvasCameraHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void CanvasCameraHelper::Start() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetWorldCamera(Camera::MainCamera());
}
