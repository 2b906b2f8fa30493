#pragma once
// Fades and gates a whole subtree: its alpha multiplies the alpha of every
// graphic below; when not interactable, buttons, toggles, sliders and text
// inputs below ignore the pointer; when it does not block touches, the
// graphics below are invisible to hit testing (touches pass through).

#include "engine/core/Component.h"

class FadeGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksTouches() const { return blocksTouches_; }
    void SetBlocksTouches(bool blocks) { blocksTouches_ = blocks; }

    // False when some enabled fade group at or above object is not interactable.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksTouches_ = true;
};
