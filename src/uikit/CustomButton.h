#pragma once
// A button that swaps its picture while it is pressed: on pointer down, if
// it is interactable, its image shows BtDownSprite; on pointer up (also when
// it is not interactable) BtUpSprite again. BtUpSprite is the image's
// picture when the button wakes; the image is the object's own unless set.
// The button is this component itself: a press reaches one handler per
// object, so the picture swap and the click live in one.

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

class Image;

class CustomButton : public Button {
public:
    SpritePtr BtDownSprite;
    Image* image = nullptr;
    SpritePtr BtUpSprite;

    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
};
