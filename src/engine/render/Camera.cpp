/*
 * Converts between world units and screen pixels for an orthographic view. A view is a snapshot:
 * position, size and background are copied from a camera together with the current screen size, so
 * later changes to either do not reach it. The static calls therefore look up the main camera and
 * build a new view each time.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

// Y is negated because world y points up and screen y down. With the defaults, 1920 / 19.2 gives
// 100 pixels per unit, so world (1, 2) lands at (540 + 100, 960 - 200) = (640, 760).
Affine2D CameraView::WorldToScreen() const {
    const float ppu = PixelsPerUnit();
    return {ppu, 0, 0, -ppu, screenSize.x / 2 - center.x * ppu, screenSize.y / 2 + center.y * ppu};
}

Vector3 CameraView::ScreenToWorldPoint(Vector2 screen) const {
    const Vector2 world = WorldToScreen().Inverse().Apply(screen);
    return {world.x, world.y, 0};
}

Vector2 CameraView::WorldToScreenPoint(Vector3 world) const { return WorldToScreen().Apply({world.x, world.y}); }

namespace {
CameraView ScreenView() {
    CameraView view;
    if (Engine* engine = Engine::Current()) view.screenSize = engine->GetPlatform().ScreenSize();
    return view;
}
}  // namespace

CameraView Camera::View() const {
    CameraView view = ScreenView();
    const Vector3 position = GetTransform().Position();
    view.center = {position.x, position.y};
    view.orthographicSize = orthographicSize_;
    view.background = background_;
    return view;
}

CameraView Camera::Main() {
    const Camera* camera = MainCamera();
    return camera ? camera->View() : ScreenView();
}

Camera* Camera::MainCamera() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirstActive<Camera>() : nullptr;
}

Camera::ScreenBox Camera::ScreenBoxOf(const Transform& transform) {
    const Vector2 half = transform.Size() * 0.5f;
    // Inverted infinities let the first corner set both bounds.
    Vector2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, half, Vector2{-half.x, half.y}}) {
        const Vector2 p = WorldToScreenPoint(transform.TransformPoint({corner.x, corner.y, 0}));
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}
