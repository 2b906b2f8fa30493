/*
 * Fits the canvas to its camera's view: ScaleFactor compares screen and reference size, and
 * Refresh derives the transform from it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

CameraView Canvas::View() const {
    const Camera* camera = worldCamera_.Get();
    return camera ? camera->View() : Camera::Main();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = Handle<Camera>(camera);
    Refresh();
}

float Canvas::ScaleFactor() const {
    const Vector2 screen = View().screenSize;
    if (referenceSize_.x <= 0 || referenceSize_.y <= 0) return 1;
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
    // plain average gives 1.25.
    const float logWidth = std::log2(screen.x / referenceSize_.x);
    const float logHeight = std::log2(screen.y / referenceSize_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void Canvas::Refresh() {
    const CameraView view = View();
    const float factor = ScaleFactor();
    // Pixels per layout unit over pixels per world unit leaves world units per layout unit.
    const float worldPerLayoutUnit = factor / view.PixelsPerUnit();
    Transform& t = GetTransform();
    t.SetLocalScale({worldPerLayoutUnit, worldPerLayoutUnit, worldPerLayoutUnit});
    t.SetLocalPosition({view.center.x, view.center.y, t.LocalPosition().z});
    t.SetLocalRotation(0);
    t.SetSize({view.screenSize.x / factor, view.screenSize.y / factor});
}
