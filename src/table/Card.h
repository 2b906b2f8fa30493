#pragma once
// One of the 52 card views, permanently tied to one card identity (or, for
// a pooled copy used by animations, to none: cardData.ID -1).
//
// A view lays out its single child card view by its own padding (the
// layout state), so a pile is a chain of views: moving or hiding a view
// carries the cards lying on it.
//
//   state 0  left padding 100          waste fan, and the neutral state
//   state 1  top padding = short step  face-down pile card
//   state 2  top padding = long step   face-up pile or foundation card
//
// Touchable means the image receives touches (tap and drag); a drop target
// has its box collider enabled so that a dragged card finds it.
//
// Touch (CardInput.cpp): a press lifts the card (with the run on it) onto the
// drag layer with a shadow, and the card follows the finger. A release that
// came late or travelled is a drop on the nearest accepting target (or back
// home with "CardError"); a short, still one is a tap that plays the card's
// first legal move, or shakes the card when it has none.

#include <cstdint>

#include "base/Vector3.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Sprite.h"
#include "model/CardData.h"

class BoxCollider2D;
class GameManager;
class GridLayout;
class Image;
class SceneObject;

class Card : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr float TapMoveSpeed = 0.15f;   // seconds of a tap move's flight
    static constexpr float DragDistance = 0.15f;   // world units a tap may travel
    static constexpr float ShakeDistance = 25;     // layout units
    static constexpr float ShakeSeconds = 0.1f;    // each way

    CardData cardData;             // the view's own copy of its card's record
    Vector3 LocalPos;              // world position at press
    Vector3 offset;                // card position minus finger position at press
    bool isPointerDown = false;
    Handle<SceneObject> Parent;    // the object it was last attached to
    bool isFliping = false;        // a flip animation is running on it
    float moveSpeed = 25;          // follow speed (per second)
    Image* CardImage = nullptr;
    SpritePtr frontTexture;
    SpritePtr backTexture;
    GridLayout* gridLayout = nullptr;
    BoxCollider2D* boxCollider2D = nullptr;
    float clickdetect = 0;         // seconds the finger has been down
    float ClickThreshold = 0.25f;  // longest press that can still be a tap
    static constexpr float HoldStepLimit = 0.1f;  // most holding time one frame counts
    Vector3 originpos;             // world position right after lifting
    bool DoneShake = false;
    GameManager* gameManager = nullptr;

    void Awake() override;

    // --- Touch (CardInput.cpp)
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void PointerDown(Vector2 screenPosition);
    void PointerUp();
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    // Starts the table's tap move, stopping this card's previous one.
    void MoveThisCard(const CardData& from, const CardData& to);
    Routine Shake();
    // Fixes up what the card leaves behind after a successful drop.
    void SetOldParent();

    void ChangeCardLayout(int state);
    int LayoutState() const { return layoutState_; }
    // The step below this card in a pile (its top padding): the state's full
    // step, or less where the table squeezes a long pile.
    float PileStep() const;
    void SetPileStep(float step);

    void SetTouchable(bool touchable);
    bool IsTouchable() const;
    void SetDropTarget(bool dropTarget);
    bool IsDropTarget() const;
    void ShowFront();
    void ShowBack();
    bool ShowsFront() const;
    void SetImageShown(bool shown);
    bool ImageShown() const;

    // Attaches the view to parent (keeping its world position) and remembers it.
    void AttachTo(SceneObject* parent);
    // The card view lying directly on this one, or null.
    Card* ChildCard() const;
    // Number of card views lying on this one (the run it carries).
    int CarriedCount() const;
    // How far down the run it carries reaches: the sum of the steps, in layout units.
    float CarriedLength() const;

private:
    void Drop();
    bool TryDropOn(SceneObject& target);
    void Tap();
    void StoreSnapshot();
    void ReturnToParent();
    void FoundationLanding();
    void PlaySound(const char* name) const;

    int layoutState_ = 0;
    RoutineHandle moveRoutine_;
    std::uint64_t pressFrame_ = 0;  // the frame the finger went down in
};
