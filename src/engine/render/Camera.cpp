#include "engine/render/Camera.h"

#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

Affine2D CameraView::WorldToScreen() const {
    const float ppu = PixelsPerUnit();
    return {ppu, 0, 0, -ppu, screenSize.x / 2 - center.x * ppu, screenSize.y / 2 + center.y * ppu};
}

Vector3 CameraView::ScreenToWorldPoint(Vector2 screen) const {
    const Vector2 world = WorldToScreen().Inverse().Apply(screen);
    return {world.x, world.y, 0};
}

Vector2 CameraView::WorldToScreenPoint(Vector3 world) const { return WorldToScreen().Apply({world.x, world.y}); }

CameraView Camera::Main() {
    CameraView view;
    Engine* engine = Engine::Current();
    if (!engine) return view;
    view.screenSize = engine->GetPlatform().ScreenSize();
    if (Camera* camera = engine->FindFirstActive<Camera>()) {
        const Vector3 position = camera->GetTransform().Position();
        view.center = {position.x, position.y};
        view.orthographicSize = camera->orthographicSize_;
        view.background = camera->background_;
    }
    return view;
}
