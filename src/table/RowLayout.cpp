/*
 * Lays a row out with a running left edge that an inactive child does not advance, so a hidden
 * slot leaves no hole.
 */
#include "table/RowLayout.h"

#include "engine/core/SceneObject.h"

void RowLayout::SetSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    MarkDirty();
}

void RowLayout::Arrange() {
    SceneObject& object = Object();
    float left = -GetTransform().Size().x / 2;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Transform& t = object.GetChild(i)->GetTransform();
        if (!object.GetChild(i)->ActiveSelf()) continue;
        const float width = t.Size().x;
        const Vector3 at = t.LocalPosition();
        // The position is the child's centre, hence the half width.
        t.SetLocalPosition({left + width / 2, at.y, at.z});
        left += width + spacing_;
    }
}
