/*
 * Pointer events only set or clear pressed_; ApplyTint turns that flag and IsInteractable into a
 * colour. Since LateUpdate calls ApplyTint too, a press, or a change in a fade group above, shows
 * without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Graphic.h"
#include "engine/ui/FadeGroup.h"

void Selectable::Awake() {
    // A target given before Awake is kept; otherwise the graphic found through this component is
    // used.
    if (!target_) target_ = Handle<Graphic>(GetComponent<Graphic>());
    ApplyTint();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Dropping the press here keeps the pressed tint from coming back when the control is enabled
    // again.
    if (!interactable) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && FadeGroup::AllowsInteraction(Object()); }

void Selectable::SetTargetGraphic(Graphic* target) {
    target_ = Handle<Graphic>(target);
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnPointerExit(const PointerEventData&) { pressed_ = false; }

void Selectable::ApplyTint() {
    Graphic* target = target_.Get();
    if (!target) return;
    if (!IsInteractable())
        target->SetTint(DisabledTint);
    else
        target->SetTint(pressed_ ? PressedTint : Color::White());
}
