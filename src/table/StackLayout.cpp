/*
 * Zeroes x and y of every child, active or not, and keeps its z.
 */
#include "table/StackLayout.h"

#include "engine/core/SceneObject.h"

void StackLayout::Arrange() {
    SceneObject& object = Object();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Transform& t = object.GetChild(i)->GetTransform();
        t.SetLocalPosition({0, 0, t.LocalPosition().z});
    }
}
