// The table controller's moves: the undo snapshot taken before every player
// action, the bookkeeping after a drop, the tap move that flies a copy over
// the rebuilt table, and the unanimated move of automatic play.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "model/GamePlayTool.h"
#include "runtime/LaterFrame.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

namespace {
void Remove(std::vector<Card*>& list, Card* card) {
    list.erase(std::remove(list.begin(), list.end(), card), list.end());
}

// The view and the run lying on it, bottom first.
std::vector<Card*> ChainOf(Card* card) {
    std::vector<Card*> chain;
    for (Card* c = card; c; c = c->ChildCard()) chain.push_back(c);
    return chain;
}

void ShowImages(const std::vector<Card*>& views, bool shown) {
    for (Card* view : views) view->SetImageShown(shown);
}
}  // namespace

// --- Undo snapshots ------------------------------------------------------------------------
// Taken before the action; none during the demonstration.

void GameManager::StoreDeskHistory(int cardid, int parentID, cardStatus parentStatus, Vector3 lastPos) {
    if (!gameStates) return;
    gameStates->StartPlay();
    gameStates->Move();
    CurrentGameState& game = gameStates->GameState();
    if (game.isAutoPlay) return;
    desk_.Snapshot(game, cardid, parentID, parentStatus, lastPos);
}

void GameManager::RecordMove(const MoveData& move) {
    if (!gameStates || gameStates->GameState().isAutoPlay) return;
    gameStates->GameState().Line.push_back(move);
}

// --- Drop bookkeeping -------------------------------------------------------------------------
// The touch input has already hung the view where it landed and set what it
// left behind; the desk takes the move, then the view lists and records
// follow it. The card it uncovered turns face up (+5 outside Vegas).

void GameManager::StoreMove(const MoveData& move) {
    const int from = move.from.LocationCode;
    const int to = move.to.LocationCode;
    const DeskController::Moved moved = desk_.Drop(move);
    FollowDesk();
    if (from == Location::Waste) {
        RefillWaste(false);
        if (!views_.Waste.empty()) views_.Waste.back()->SetTouchable(true);
    }
    if (moved.turnedOver >= 0) TurnOverOnDrop(moved.turnedOver);
    Score(from, to, false, move.from.ID);
    WinCheck(from, to);
}

void GameManager::TurnOverOnDrop(int cardID) {
    Card* view = View(cardID);
    if (!view) return;
    if (parts_.animationManagerScript) parts_.animationManagerScript->FlipCard(view);
    if (!IsVegas()) Score(view->cardData.LocationCode, view->cardData.LocationCode, true, cardID);
}

// --- Landing place -------------------------------------------------------------------------------
// A pile's next place is where the layout puts the ghost card hung on the
// pile's top view (or its empty slot) for one frame; a foundation's is its slot.

Routine GameManager::LandingPosition(int to, Vector3* position) {
    *position = {};
    const size_t foundation = static_cast<size_t>(to - Location::FirstFoundation);
    if (Location::IsFoundation(to) && foundation < parts_.FoundationsLayout.size()) {
        *position = parts_.FoundationsLayout[foundation]->GetTransform().Position();
        co_return;
    }
    if (!Location::IsPile(to) || static_cast<size_t>(to) >= views_.PileList.size() || !parts_.GhostCard) co_return;
    const auto& pile = views_.PileList[static_cast<size_t>(to)]._list;
    parts_.GhostCard->SetParent(pile.empty() ? parts_.PilesLayout[static_cast<size_t>(to)] : &pile.back()->Object());
    co_await LaterFrame();
    *position = parts_.GhostCard->GetTransform().Position();
    parts_.GhostCard->SetParent(parts_.DragHolder);
}

// --- Tap move ----------------------------------------------------------------------------------------
// The desk and the table change at once; a copy of the card (with its run)
// flies from where the card was and hides the jump. Points and the end checks
// come when the copy lands.

RoutineHandle GameManager::MoveCard(const CardData& from, const CardData& to, float moveSpeed) {
    return StartRoutine(MoveCardRoutine(from, to, moveSpeed));
}

Routine GameManager::MoveCardRoutine(CardData from, CardData to, float moveSpeed) {
    Card* card = View(from.ID);
    if (!card) co_return;
    Vector3 landing;
    co_await LandingPosition(to.LocationCode, &landing);

    const std::vector<Card*> chain = ChainOf(card);
    Card* copy = SpawnCard(card, false, false, parts_.DragHolder, card->Object().GetTransform().Position(), 2);
    RecordMove(MoveData(from, to));
    MoveDeskData(from, to);
    if (from.LocationCode == Location::Waste) RefillWaste(true);
    LoadLvFormDeskData(desk_.Desk());
    if (!copy) {
        Score(from.LocationCode, to.LocationCode, false, from.ID);
        WinCheck(from.LocationCode, to.LocationCode);
        co_return;
    }

    if (parts_.animationManagerScript && parts_.animationManagerScript->HintHolder)
        copy->Object().SetParent(parts_.animationManagerScript->HintHolder);
    CancelStaleCopies(card);
    ShowImages(chain, false);
    copy->cardData.ID = from.ID;
    views_.CardMoving.push_back(copy);

    CurrentGameState* game = gameStates ? &gameStates->GameState() : nullptr;
    const bool lastCard = game && !game->isDone && Location::IsFoundation(to.LocationCode) &&
                          (Location::IsPile(from.LocationCode) || from.LocationCode == Location::Waste) &&
                          GamePlayTool::CheckisDone(desk_.Desk());
    if (lastCard && UIManagerScript) UIManagerScript->SetInputBlocked(true);

    Tween::Move(&copy->Object(), landing, moveSpeed).SetEase(Ease::InSine).OnComplete([this, copy, card, from, to] {
        onMoveCardComplete(copy, card, from, to);
    });
}

// A copy still flying for a card of this run lands at once (its points and
// checks still count) so that only the newest copy stands for the card.
void GameManager::CancelStaleCopies(Card* card) {
    std::vector<int> ids;
    for (Card* c : ChainOf(card)) ids.push_back(c->cardData.ID);
    const std::vector<Card*> moving = views_.CardMoving;
    for (Card* copy : moving)
        if (std::find(ids.begin(), ids.end(), copy->cardData.ID) != ids.end()) Tween::Kill(&copy->Object(), true);
}

void GameManager::onMoveCardComplete(Card* copy, Card* card, CardData from, CardData to) {
    ShowImages(ChainOf(card), true);
    if (Location::IsPile(to.LocationCode) && UIManagerScript) UIManagerScript->PlaySound("Success");
    if (Location::IsFoundation(to.LocationCode)) {
        if (UIManagerScript) UIManagerScript->PlayFoundation();
        if (parts_.animationManagerScript)
            parts_.animationManagerScript->ShowFoundationParticle(from.ID % 4, copy->Object().GetTransform().Position());
    }
    Remove(views_.CardMoving, copy);
    DeSpawnCard(copy);
    Score(from.LocationCode, to.LocationCode, false, from.ID);
    WinCheck(from.LocationCode, to.LocationCode);
}

// --- Unanimated move ----------------------------------------------------------------------------
// The real view flies; the caller awaits the flight, then changes the desk
// and rebuilds the table.

Routine GameManager::MoveCardNoAnimation(CardData from, CardData to, float moveSpeed, bool isCaculateScore) {
    Card* card = View(from.ID);
    if (!card) co_return;
    Vector3 landing;
    co_await LandingPosition(to.LocationCode, &landing);
    SceneObject& object = card->Object();
    object.SetParent(parts_.DragHolder);
    Tween::Kill(&object, true);
    TweenHandle flight = Tween::Move(&object, landing, moveSpeed).SetEase(Ease::InSine);
    if (isCaculateScore) flight.OnComplete([this, from, to] { Score(from.LocationCode, to.LocationCode, false, from.ID); });
    co_await ForTween(flight);
}
