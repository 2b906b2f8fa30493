/*
 * Chooses each frame whether the canvas scales by width (match 0) or by height (match 1), and
 * writes the value only when it changes.
 */
#include "screens/CanvasFit.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void CanvasFit::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const float aspect = Camera::Main().Aspect();
    const Vector2 reference = canvas->ReferenceSize();
    if (aspect <= 0 || reference.y <= 0) return;
    // A 1080 x 2400 screen has aspect 0.45, below 0.5625, so width decides.
    const float match = aspect < reference.x / reference.y ? 0.0f : 1.0f;
    if (canvas->Match() != match) canvas->SetMatch(match);
}
