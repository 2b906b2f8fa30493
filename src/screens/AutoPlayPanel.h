#pragma once
// The how-to-win demonstration bar: while it is shown the current analytics
// screen is the how-to-win view; hiding it reports the close, brings the
// footer back, and on the next scheduler pass makes the game the current
// screen again.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SceneObject;

class AutoPlayPanel : public Component {
public:
    Handle<SceneObject> footer;

    void OnEnable() override;
    void OnDisable() override;
};
