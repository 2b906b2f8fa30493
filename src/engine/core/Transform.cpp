/*
 * Stores local values and works out world values by walking up the parents at each call. Nothing
 * is cached, so moving a parent needs no update of its children, but each world query costs a walk
 * to the root. Setters of world values convert into the parent's frame and store the local result.
 */
#include "engine/core/Transform.h"

#include "engine/core/LayoutGroup.h"
#include "engine/core/SceneObject.h"

void Transform::SetSize(Vector2 size) {
    // Setting the same size again must not mark the layout dirty.
    if (size == size_) return;
    size_ = size;
    owner_.MarkLayoutDirty();
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::Compose({localPosition_.x, localPosition_.y}, localRotation_, {localScale_.x, localScale_.y});
}

Affine2D Transform::LocalToWorld() const {
    Affine2D matrix = LocalMatrix();
    // Each ancestor is multiplied on from the left, so a point passes through the object's own
    // matrix first and the root's last.
    for (const SceneObject* up = owner_.Parent(); up; up = up->Parent())
        matrix = up->GetTransform().LocalMatrix() * matrix;
    return matrix;
}

namespace {
float ParentZ(const SceneObject& owner) {
    float z = 0;
    for (const SceneObject* up = owner.Parent(); up; up = up->Parent()) z += up->GetTransform().LocalPosition().z;
    return z;
}

Affine2D ParentToWorld(const SceneObject& owner) {
    const SceneObject* parent = owner.Parent();
    return parent ? parent->GetTransform().LocalToWorld() : Affine2D{};
}
}  // namespace

Vector3 Transform::Position() const {
    Vector2 world = ParentToWorld(owner_).Apply({localPosition_.x, localPosition_.y});
    return {world.x, world.y, ParentZ(owner_) + localPosition_.z};
}

void Transform::SetPosition(Vector3 world) {
    // For a parent at x 10 with scale 2 and no rotation, world x 14 is stored as local x 2.
    Vector2 local = ParentToWorld(owner_).Inverse().Apply({world.x, world.y});
    localPosition_ = {local.x, local.y, world.z - ParentZ(owner_)};
}

float Transform::Rotation() const {
    float degrees = localRotation_;
    for (const SceneObject* up = owner_.Parent(); up; up = up->Parent()) degrees += up->GetTransform().LocalRotation();
    return degrees;
}

// Rotation() less the own angle is the sum of the ancestors' angles: with 30 degrees above, a
// request for 90 stores 60.
void Transform::SetRotation(float worldDegrees) { localRotation_ = worldDegrees - (Rotation() - localRotation_); }

Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale_;
    for (const SceneObject* up = owner_.Parent(); up; up = up->Parent()) {
        Vector3 s = up->GetTransform().LocalScale();
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    return scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 world = LocalToWorld().Apply({local.x, local.y});
    // Only x and y go through the matrix; z is added as it is, without the scale, to match the sum
    // used by Position().
    return {world.x, world.y, Position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 local = LocalToWorld().Inverse().Apply({world.x, world.y});
    return {local.x, local.y, world.z - Position().z};
}
