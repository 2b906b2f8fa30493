/*
 * Adds the picture swap after the base Button's own handling of each event.
 */
#include "uikit/CustomButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void CustomButton::Awake() {
    Button::Awake();
    if (!image) image = GetComponent<Image>();
    if (image) BtUpSprite = image->GetSprite();
}

void CustomButton::OnPointerDown(const PointerEventData& event) {
    Button::OnPointerDown(event);
    if (image && IsInteractable()) image->SetSprite(BtDownSprite);
}

void CustomButton::OnPointerUp(const PointerEventData& event) {
    Button::OnPointerUp(event);
    // IsInteractable is not asked, so a button disabled while held still gets its normal picture
    // back.
    if (image) image->SetSprite(BtUpSprite);
}
