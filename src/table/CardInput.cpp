// A card view's touch handling: press, follow, release; drops on the nearest
// accepting target; taps to the first legal move; the shake of a card that
// has none.
//
// Sections: press and follow, release, drop targets, what a drop leaves
// behind, tap and shake.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/input/LayerMask.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "model/GamePlayTool.h"
#include "runtime/LaterFrame.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableMetrics.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

namespace {
constexpr Vector3 ShadowOffset{20, -20, 0};  // layout units

float CanvasScale(const GameManager& table) {
    return table.Parts().GamePlayCanvas ? table.Parts().GamePlayCanvas->GetTransform().LocalScale().x : 1;
}

float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

int IndexOf(const std::vector<SceneObject*>& slots, const SceneObject* slot) {
    const auto at = std::find(slots.begin(), slots.end(), slot);
    return at == slots.end() ? -1 : static_cast<int>(at - slots.begin());
}

// The desk place a drop target stands for: a card view (not a stand-in copy),
// or the slot of a pile or foundation.
std::optional<DropTarget> DropPlaceOf(const GameManager& table, SceneObject& target) {
    if (target.CompareTag(TableTags::Card)) {
        const Card* card = target.GetComponent<Card>();
        if (!card || card->cardData.ID < 0) return std::nullopt;
        return DropTarget{card->cardData.ID, -1};
    }
    if (target.CompareTag(TableTags::Foundation)) {
        const int f = IndexOf(table.Parts().FoundationsLayout, &target);
        if (f >= 0) return DropTarget{-1, Location::FirstFoundation + f};
    }
    if (target.CompareTag(TableTags::Pile)) {
        const int p = IndexOf(table.Parts().PilesLayout, &target);
        if (p >= 0) return DropTarget{-1, Location::FirstPile + p};
    }
    return std::nullopt;
}
}  // namespace

// --- Press and follow ---------------------------------------------------------------------------

void Card::OnPointerDown(const PointerEventData& event) { PointerDown(event.position); }

void Card::OnPointerUp(const PointerEventData&) { PointerUp(); }

void Card::PointerDown(Vector2 screenPosition) {
    if (isFliping || isPointerDown || !gameManager || cardData.ID < 0) return;
    GameManager& table = *gameManager;
    Transform& transform = Object().GetTransform();
    LocalPos = transform.Position();
    Object().SetParent(table.Parts().DragHolder);
    originpos = transform.Position();
    clickdetect = 0;
    pressFrame_ = Time::FrameCount();
    isPointerDown = true;
    offset = transform.Position() - Camera::ScreenToWorldPoint(screenPosition);
    SetTouchable(false);
    if (SceneObject* shadow = table.Parts().CardShadowGo) {
        const float run = CarriedLength();
        shadow->GetTransform().SetSize({TableMetrics::CardSize.x, TableMetrics::CardSize.y + run});
        shadow->SetActive(true);
        shadow->SetAsFirstSibling();
    }
}

// The card eases toward the finger; the shadow trails it down and right.
// A shadow for a run reaches down over the cards the card carries.
void Card::LateUpdate() {
    if (!isPointerDown || !gameManager) return;
    GameManager& table = *gameManager;
    if (Object().Parent() != table.Parts().DragHolder) Object().SetParent(table.Parts().DragHolder);
    const float dt = Time::DeltaTime();
    // The frame of the press began before it: after the loop slept, its
    // delta is the still time before the finger came, not holding time. A
    // long frame (a stall while data unpacks) counts as one step of holding
    // at most: the finger may have lifted at any point of it, and a quick tap
    // must not turn into a drag because the device was busy.
    if (Time::FrameCount() != pressFrame_) clickdetect += std::min(dt, HoldStepLimit);
    Transform& transform = Object().GetTransform();
    const Vector3 p = transform.Position();
    Vector3 q = Camera::ScreenToWorldPoint(Input::MousePosition()) + offset;
    q.z = p.z;
    transform.SetPosition(p + (q - p) * std::min(1.0f, moveSpeed * dt));
    if (SceneObject* shadow = table.Parts().CardShadowGo) {
        const float run = CarriedLength() / 2;
        const Vector3 centre = transform.Position() + Vector3{ShadowOffset.x, ShadowOffset.y - run, 0} * CanvasScale(table);
        shadow->GetTransform().SetPosition(centre);
    }
}

// --- Release ---------------------------------------------------------------------------------------

void Card::PointerUp() {
    if (!isPointerDown || !gameManager) return;
    if (gameManager->Parts().CardShadowGo) gameManager->Parts().CardShadowGo->SetActive(false);
    isPointerDown = false;
    SetTouchable(true);
    const bool travelled = Distance(Object().GetTransform().Position(), originpos) > DragDistance;
    if (clickdetect >= ClickThreshold || travelled) Drop();
    else Tap();
}

void Card::OnApplicationPause(bool paused) {
    if (!paused && isPointerDown) PointerUp();
}

void Card::ReturnToParent() {
    SceneObject* home = Parent.Get();
    Object().SetParent(home);
    if (home && home->CompareTag(TableTags::Foundation)) Object().GetTransform().SetLocalPosition({});
    else Object().GetTransform().SetPosition(LocalPos);
}

// --- Drop targets --------------------------------------------------------------------------------------
// Every drop target overlapping the card, nearest first; the first that
// accepts takes it.

void Card::Drop() {
    GameManager& table = *gameManager;
    const Vector3 here = Object().GetTransform().Position();
    const Vector2 size = (boxCollider2D ? boxCollider2D->Size() : TableMetrics::CardSize) * CanvasScale(table);
    std::vector<BoxCollider2D*> hits =
        Physics2D::OverlapBoxAll({here.x, here.y}, size, LayerMask::GetMask({TableTags::CardLayerName}));
    auto distance = [&here](const BoxCollider2D* c) { return Distance(c->Object().GetTransform().Position(), here); };
    std::stable_sort(hits.begin(), hits.end(),
                     [&distance](const BoxCollider2D* a, const BoxCollider2D* b) { return distance(a) < distance(b); });
    for (BoxCollider2D* hit : hits) {
        SceneObject& target = hit->Object();
        if (&target == Parent.Get() || &target == &Object() || target.IsChildOf(&Object())) continue;
        if (TryDropOn(target)) return;
    }
    ReturnToParent();
    PlaySound("CardError");
}

// The rules decide whether the target takes the card (GamePlayTool::findMoveDrop);
// the view then lands on a foundation or a pile, and the table's desk takes
// the move (StoreMove).
bool Card::TryDropOn(SceneObject& target) {
    GameManager& table = *gameManager;
    const std::optional<DropTarget> place = DropPlaceOf(table, target);
    const CardData* from = table.CurrentDesk().Find(cardData.ID);
    if (!place || !from) return false;
    const std::optional<MoveData> move = GamePlayTool::findMoveDrop(*from, *place, table.CurrentDesk());
    if (!move) return false;
    StoreSnapshot();
    table.RecordMove(*move);
    SetOldParent();
    Card* below = place->cardID >= 0 ? target.GetComponent<Card>() : nullptr;
    if (Location::IsFoundation(move->to.LocationCode)) {
        AttachTo(below ? target.Parent() : &target);
        Object().GetTransform().SetLocalPosition({});
        SetDropTarget(true);
        table.StoreMove(*move);
        FoundationLanding();
        return true;
    }
    AttachTo(&target);
    if (below) below->SetDropTarget(false);
    table.StoreMove(*move);
    PlaySound("Success");
    return true;
}

// The snapshot names the card, the card it lay on (or -1 and inStock) and
// where it started.
void Card::StoreSnapshot() {
    SceneObject* home = Parent.Get();
    const Card* below = home ? home->GetComponent<Card>() : nullptr;
    gameManager->StoreDeskHistory(cardData.ID, below ? below->cardData.ID : -1,
                                  below ? below->cardData.status : cardStatus::inStock, originpos);
}

void Card::FoundationLanding() {
    GameManager& table = *gameManager;
    if (table.Screens()) table.Screens()->PlayFoundation();
    if (table.Parts().animationManagerScript)
        table.Parts().animationManagerScript->ShowFoundationParticle(cardData.ID % 4, Object().GetTransform().Position());
}

void Card::PlaySound(const char* name) const {
    if (gameManager && gameManager->Screens()) gameManager->Screens()->PlaySound(name);
}

// --- What a drop leaves behind ----------------------------------------------------------------------------
// The card it lay on becomes the pile's top (touchable, when it was face
// down: the table turns it over once the desk has the move). A card leaving
// the waste or a foundation takes a pile top's layout itself (the drop
// target may set it otherwise after). The records follow the desk.

void Card::SetOldParent() {
    SceneObject* home = Parent.Get();
    if (!home) return;
    auto becomePileTop = [](Card* card) {
        card->SetDropTarget(true);
        card->ChangeCardLayout(2);
    };
    if (Card* below = home->GetComponent<Card>()) {
        switch (below->cardData.status) {
            case cardStatus::unshowedInPlie:
                becomePileTop(below);
                below->SetTouchable(true);
                break;
            case cardStatus::showedInPlieButNotTop: becomePileTop(below); break;
            case cardStatus::inWaste:
            case cardStatus::inFoundation: becomePileTop(this); break;
            default: break;
        }
        return;
    }
    if (home->CompareTag(TableTags::Waste) || home->CompareTag(TableTags::Foundation)) becomePileTop(this);
}

// --- Tap and shake -----------------------------------------------------------------------------------------

void Card::Tap() {
    GameManager& table = *gameManager;
    const CardData* from = table.CurrentDesk().Find(cardData.ID);
    const std::vector<MoveData> moves =
        from ? GamePlayTool::findMoveClick(*from, table.CurrentDesk()) : std::vector<MoveData>{};
    if (!moves.empty()) {
        StoreSnapshot();
        MoveThisCard(moves.front().from, moves.front().to);
        return;
    }
    Tween::CompleteAll();
    StartRoutine(Shake());
    PlaySound("CardError");
}

void Card::MoveThisCard(const CardData& from, const CardData& to) {
    if (moveRoutine_) gameManager->StopRoutine(moveRoutine_);
    moveRoutine_ = gameManager->MoveCard(from, to, TapMoveSpeed);
}

// Back home, then one frame later a punch right and one left on the drag
// layer, then home again; input waits meanwhile.
Routine Card::Shake() {
    TableScreens* screens = gameManager->Screens();
    if (screens) screens->SetInputBlocked(true);
    DoneShake = false;
    ReturnToParent();
    co_await LaterFrame();
    Object().SetParent(gameManager->Parts().DragHolder);
    TweenHandle punches = Tween::Sequence();
    punches.Append(Tween::Punch(&Object(), {ShakeDistance, 0, 0}, ShakeSeconds, 10, 0));
    punches.Append(Tween::Punch(&Object(), {-ShakeDistance, 0, 0}, ShakeSeconds, 10, 0));
    co_await ForTween(punches);
    DoneShake = true;
    ReturnToParent();
    if (screens) screens->SetInputBlocked(false);
}
