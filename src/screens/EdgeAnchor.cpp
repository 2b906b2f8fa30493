/*
 * Recomputes an object's height on its canvas from the current screen size and scale factor,
 * leaving x and z alone.
 */
#include "screens/EdgeAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void EdgeAnchor::Apply() {
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (!canvas) return;
    const float factor = canvas->ScaleFactor();
    if (factor <= 0) return;
    const Vector2 screen = Camera::Main().screenSize;
    const Vector2 units{screen.x / factor, screen.y / factor};
    Transform& t = GetTransform();
    const Vector3 at = t.LocalPosition();
    // The canvas origin is its centre: at 1920 units high with offset 50, the top gives 910 and
    // the bottom -910 plus raise.
    const float y = edge == Edge::Top ? units.y / 2 - offset : -units.y / 2 + offset + raise;
    t.SetLocalPosition({at.x, y, at.z});
    if (stretchWidth) t.SetSize({units.x, t.Size().y});
}
