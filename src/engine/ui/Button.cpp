/*
 * Passes a click on to onClick only while the button is interactable.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}
