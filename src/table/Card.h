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
// has its box collider enabled so that a dragged card finds it. Touch
// handling itself (press, drag, release) is added by the card input.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "model/CardData.h"

class BoxCollider2D;
class GameManager;
class GridLayout;
class Image;
class SceneObject;

class Card : public Component {
public:
    CardData cardData;             // the view's own copy of its card's record
    Handle<SceneObject> Parent;    // the object it was last attached to
    bool isFliping = false;        // a flip animation is running on it
    Image* CardImage = nullptr;
    SpritePtr frontTexture;
    SpritePtr backTexture;
    GridLayout* gridLayout = nullptr;
    BoxCollider2D* boxCollider2D = nullptr;
    GameManager* gameManager = nullptr;  // for the vertical steps

    void Awake() override;

    void ChangeCardLayout(int state);
    int LayoutState() const { return layoutState_; }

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

private:
    int layoutState_ = 0;
};
