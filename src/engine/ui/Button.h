#pragma once
// A button: runs onClick when clicked while interactable, and tints its
// target graphic (its own image unless set) when pressed or disabled.
//
//     button->onClick.RemoveAllListeners();
//     button->onClick.AddListener([this] { DoNoThing(); });

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable, public PointerClickHandler {
public:
    Signal<> onClick;
    void OnPointerClick(const PointerEventData& event) override;
};
