/*
 * Walks the scenes in drawing order and lets each later match replace the earlier one, which
 * leaves the topmost object.
 */
#include "engine/input/HitTest.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/SceneWalker.h"

SceneObject* HitTest(Engine& engine, Vector2 screenPoint) {
    const Vector3 world = Camera::ScreenToWorldPoint(screenPoint);
    SceneObject* hit = nullptr;
    WalkScenes(engine, [&](const WalkVisit& visit) {
        if (!visit.touchable) return;
        for (size_t i = 0; i < visit.object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(visit.object.GetComponentAt(i));
            if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->Touchable()) continue;
            // The point is brought into the object's own space, so the rectangle test needs no
            // rotation or scale.
            const Vector2 local = visit.toWorld.Inverse().Apply({world.x, world.y});
            if (graphic->CoversScreen() || graphic->ContainsLocal(local)) {
                hit = &visit.object;
                // Ends only this object's visit; the walk goes on, since a later object may lie on
                // top.
                return;
            }
        }
    });
    return hit;
}
