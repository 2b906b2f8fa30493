#pragma once
// Shared part of buttons, toggles and sliders: an interactable switch (also
// gated by the fade groups above) and the tint shown on a target graphic in
// the normal, pressed and disabled states.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Own switch and every fade group above.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* target);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void LateUpdate() override { ApplyTint(); }
    void Awake() override;

    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    void ApplyTint();
    bool pressed_ = false;

private:
    bool interactable_ = true;
    Handle<Graphic> target_;
};
