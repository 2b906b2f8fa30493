/*
 * Gives a card view its look, its touch switches and its place in a pile. A pile is a chain of
 * nested views: the padding set here spaces the child card, and the carried count and length come
 * from walking that chain. Awake fills in component pointers still null; without its component, a
 * getter answers zero or false.
 */
#include "table/Card.h"

#include "engine/core/SceneObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "table/GameManager.h"
#include "table/TableMetrics.h"

void Card::Awake() {
    if (!CardImage) CardImage = GetComponent<Image>();
    if (!gridLayout) gridLayout = GetComponent<GridLayout>();
    if (!boxCollider2D) boxCollider2D = GetComponent<BoxCollider2D>();
    Parent = Handle<SceneObject>(Object().Parent());
    isFliping = false;
    isPointerDown = false;
    offset = {};
}

void Card::ChangeCardLayout(int state) {
    // Kept even when there is no grid layout, so LayoutState still reports it.
    layoutState_ = state;
    if (!gridLayout) return;
    const TableSteps steps = gameManager ? gameManager->Steps() : TableSteps{};
    float left = 0, top = 0;
    if (state == 0) left = TableMetrics::WasteFanStep;
    if (state == 1) top = static_cast<float>(steps.UnshowPaddingtop);
    if (state == 2) top = static_cast<float>(steps.ShowPaddingtop);
    // Overwrites both paddings, so a step squeezed through SetPileStep goes back to the state's
    // full one.
    gridLayout->SetPadding(left, top);
}

float Card::PileStep() const { return gridLayout ? gridLayout->PaddingTop() : 0; }

void Card::SetPileStep(float step) {
    if (gridLayout) gridLayout->SetPaddingTop(step);
}

void Card::SetTouchable(bool touchable) {
    if (CardImage) CardImage->SetTouchable(touchable);
}

bool Card::IsTouchable() const { return CardImage && CardImage->Touchable(); }

void Card::SetDropTarget(bool dropTarget) {
    if (boxCollider2D) boxCollider2D->SetEnabled(dropTarget);
}

bool Card::IsDropTarget() const { return boxCollider2D && boxCollider2D->Enabled(); }

void Card::ShowFront() {
    if (CardImage) CardImage->SetSprite(frontTexture);
}

void Card::ShowBack() {
    if (CardImage) CardImage->SetSprite(backTexture);
}

bool Card::ShowsFront() const { return CardImage && CardImage->GetSprite() == frontTexture; }

void Card::SetImageShown(bool shown) {
    if (CardImage) CardImage->SetEnabled(shown);
}

bool Card::ImageShown() const { return CardImage && CardImage->Enabled(); }

void Card::AttachTo(SceneObject* parent) {
    Object().SetParent(parent);
    // A drag reparents the object without changing Parent, which is how ReturnToParent still finds
    // the card's home.
    Parent = Handle<SceneObject>(parent);
}

Card* Card::ChildCard() const {
    SceneObject& object = Object();
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* card = object.GetChild(i)->GetComponent<Card>()) return card;
    return nullptr;
}

int Card::CarriedCount() const {
    int count = 0;
    for (Card* c = ChildCard(); c; c = c->ChildCard()) ++count;
    return count;
}

// The last card's step is left out, since nothing lies on it: steps 30, 30 and 50 down a run of
// three give 60.
float Card::CarriedLength() const {
    float length = 0;
    for (const Card* c = this; c->ChildCard(); c = c->ChildCard()) length += c->PileStep();
    return length;
}
