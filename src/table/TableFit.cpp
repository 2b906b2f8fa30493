/*
 * Keeps the table's scale and the piles' steps matched to the screen. LateUpdate refits the canvas
 * and roots only when the screen size or footer has changed, then fits the piles every frame,
 * since moves change their cards. PileRoom reads the root's scale and position, so FitTable has to
 * come first.
 */
#include "table/TableFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableMetrics.h"
#include "table/TableScreens.h"

namespace {
using namespace TableMetrics;

constexpr float SmallestScale = 0.1f;

Card* FirstCardOn(const SceneObject& object) {
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* card = object.GetChild(i)->GetComponent<Card>()) return card;
    return nullptr;
}

bool InPile(const Card* card) { return card->LayoutState() == 1 || card->LayoutState() == 2; }
}  // namespace

void TableFit::LateUpdate() {
    if (Camera::Main().screenSize != screen_ || Footer() != footer_) FitTable();
    if (!table) return;
    for (SceneObject* slot : table->Parts().PilesLayout) FitPile(slot);
}

float TableFit::ScaleFor(Vector2 units, float footer) {
    const float widthScale = units.x / ReferenceSize.x;
    const float heightScale = (units.y - TopMargin - footer) / TableHeight;
    // On 1080 x 1920 with a 200 footer the height would allow 1540 / 1130 = 1.36, so the width
    // decides: 1. The lower bound keeps the scale positive, as PileRoom divides by it.
    return std::max(SmallestScale, std::min(widthScale, heightScale));
}

void TableFit::FitTable() {
    screen_ = Camera::Main().screenSize;
    footer_ = Footer();
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !table || screen_.x <= 0 || screen_.y <= 0) return;
    const float aspect = screen_.x / screen_.y;
    canvas->SetMatch(aspect < ReferenceSize.x / ReferenceSize.y ? 0.0f : 1.0f);
    const Vector2 units = GetTransform().Size();
    const float scale = ScaleFor(units, footer_);
    for (SceneObject* root : {table->Parts().gameplayTranform, table->Parts().cinematicTranform})
        if (root) root->GetTransform().SetLocalScale({scale, scale, scale});
    // The row's top lies TopRowTop * scale above the root's centre, so this puts it TopMargin
    // below the canvas edge at any scale.
    if (SceneObject* root = table->Parts().gameplayTranform)
        root->GetTransform().SetLocalPosition({0, units.y / 2 - TopMargin - TopRowTop * scale, 0});
    table->ApplyAspect(aspect);
    table->GetWastePos();
}

float TableFit::Footer() const {
    const TableScreens* screens = table ? table->Screens() : nullptr;
    return FooterHeight + (screens ? screens->FooterRaise() : 0);
}

float TableFit::PileRoom(const SceneObject* slot) const {
    const Transform& root = table->Parts().gameplayTranform->GetTransform();
    const float scale = root.LocalScale().y;
    const float footerTop = -GetTransform().Size().y / 2 + footer_;
    const float cardTop = slot->GetTransform().LocalPosition().y + CardSize.y / 2;
    // The footer's top is first turned from canvas units into root units. On the reference at
    // scale 1: 540 + 760 - 10 = 1290.
    return cardTop - (footerTop - root.LocalPosition().y) / scale - FooterMargin;
}

void TableFit::FitPile(SceneObject* slot) const {
    if (!slot || !table->Parts().gameplayTranform) return;
    const SceneObject* ghost = table->Parts().GhostCard;
    int unshow = 0, show = 0;
    for (Card* card = FirstCardOn(*slot); card && InPile(card); card = card->ChildCard()) {
        // The last card needs no step, as nothing lies on it: three face-down and two face-up
        // cards give 3 and 1, or 3 and 2 with the ghost on top.
        const bool carries = card->ChildCard() || (ghost && ghost->Parent() == &card->Object());
        if (carries) ++(card->LayoutState() == 1 ? unshow : show);
    }
    const PileSteps steps = table->Steps().ForPile(unshow, show, PileRoom(slot));
    for (Card* card = FirstCardOn(*slot); card && InPile(card); card = card->ChildCard())
        card->SetPileStep(card->LayoutState() == 1 ? steps.unshow : steps.show);
}
