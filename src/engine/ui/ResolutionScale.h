#pragma once
// Shrinks chosen objects on wide screens (a tablet, a phone turned on its
// side): at start, when the main camera's aspect (width divided by height) is
// WideAspect or more, every object in transformsToScale gets the scale
// (0.75, 0.75, 1); on narrower screens they keep theirs.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SceneObject;

class ResolutionScale : public Component {
public:
    static constexpr float WideAspect = 0.625f;
    static constexpr float WideScale = 0.75f;

    std::vector<Handle<SceneObject>> transformsToScale;

    void Start() override;
};
