/*
 * Filters the colliders by state and layer, then compares their world boxes with the query box.
 */
#include "engine/input/Physics2D.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BoxCollider2D.h"

std::vector<BoxCollider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, int layerMask) {
    const Vector2 low{center.x - size.x / 2, center.y - size.y / 2};
    const Vector2 high{center.x + size.x / 2, center.y + size.y / 2};
    std::vector<BoxCollider2D*> found;
    for (BoxCollider2D* collider : FindObjectsOfType<BoxCollider2D>()) {
        const int layer = collider->Object().Layer();
        // The range check comes before the shift, which needs 0 to 31. Everything is -1, with all
        // bits set, so it accepts each of those layers.
        if (!collider->IsActiveAndEnabled() || layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
        Vector2 minimum, maximum;
        collider->WorldBounds(minimum, maximum);
        // The boxes must meet on both axes; ranges 0 to 10 and 10 to 20 do.
        if (minimum.x <= high.x && maximum.x >= low.x && minimum.y <= high.y && maximum.y >= low.y)
            found.push_back(collider);
    }
    return found;
}
