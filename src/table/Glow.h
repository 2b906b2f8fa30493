#pragma once
// The hint highlight: after every frame's updates it stands where the
// followed object is; any key or touch going down hides it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Glow : public Component {
public:
    Handle<SceneObject> follow;

    void Update() override;
    void LateUpdate() override;
};
