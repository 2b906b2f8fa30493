#pragma once
// Position, scale, rotation and size of one scene object, relative to its
// parent, with the world values computed through the parent chain.
//
// Units: world units for root objects; children are in their parent's local
// units (a canvas's scale turns its layout units into world units). Rotation
// is in degrees about the view axis (counter-clockwise); size is the object's
// rectangle (width, height) in its own local units, centred on its position.
// World z is the sum of local z values and only orders nothing: drawing
// follows the tree.

#include "base/Vector2.h"
#include "base/Vector3.h"
#include "engine/core/Affine2D.h"

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales along the parent chain (exact without skew).
    Vector3 LossyScale() const;

    // Local frame to world, and the reverse for points.
    Affine2D LocalToWorld() const;
    Affine2D LocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    SceneObject& owner_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    Vector2 size_{100, 100};
};
