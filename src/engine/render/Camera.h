#pragma once
// The view of the world: an orthographic camera centred on its object's
// position, showing orthographicSize world units above and below the centre
// (default 9.6, so a 1920-pixel-high screen shows 100 pixels per unit).
//
// Camera::Main() is the first enabled camera on an active object in the
// loaded scenes, or a default camera at the origin when there is none. Screen
// points are in pixels with the origin at the top-left corner.

#include "base/Vector2.h"
#include "base/Vector3.h"
#include "engine/core/Affine2D.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

class Transform;

struct CameraView {
    Vector2 center{};
    float orthographicSize = 9.6f;
    Vector2 screenSize{1080, 1920};
    Color background{0, 0, 0, 1};

    float PixelsPerUnit() const { return screenSize.y / (2 * orthographicSize); }
    // Width divided by height (0 for an empty screen).
    float Aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 0; }
    Affine2D WorldToScreen() const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
};

class Camera : public Component {
public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color Background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }

    // This camera's view of the current screen.
    CameraView View() const;
    // The main camera's view for the current screen.
    static CameraView Main();
    // The first enabled camera on an active object, or null when there is none.
    static Camera* MainCamera();
    static Vector3 ScreenToWorldPoint(Vector2 screen) { return Main().ScreenToWorldPoint(screen); }
    static Vector2 WorldToScreenPoint(Vector3 world) { return Main().WorldToScreenPoint(world); }
    // The upright box around a transform's rectangle as the main camera shows
    // it: top-left corner and size in screen pixels.
    struct ScreenBox {
        Vector2 topLeft, size;
    };
    static ScreenBox ScreenBoxOf(const Transform& transform);

private:
    float orthographicSize_ = 9.6f;
    Color background_{0, 0, 0, 1};
};
