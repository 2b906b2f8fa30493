// The table controller's play support: scoring, the end-of-move checks,
// hints, temporary card copies for animations and the waste fan measurement.

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/GamePlayTool.h"
#include "model/HintSearch.h"
#include "model/ScoreRules.h"
#include "runtime/LaterFrame.h"
#include "runtime/TvnPrefabPool.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

// --- Scoring and end checks ---------------------------------------------------------------

void GameManager::Score(int FromLocationCode, int ToLocationCode, bool isOpenCardScore, int cardID) {
    const int points = ScoreRules::Points(FromLocationCode, ToLocationCode, isOpenCardScore, IsVegas());
    if (points == 0 || !gameStates) return;
    gameStates->ChangeScore(points);
    if (cardID >= 0 && static_cast<size_t>(cardID) < views_.cardsList.size() && points > 0 && parts_.animationManagerScript)
        parts_.animationManagerScript->ShowScore(points, views_.cardsList[static_cast<size_t>(cardID)]);
}

// After every move (and with 13, 13 after an undo, which only refreshes the
// stock sprite). The last card reaching a foundation ends the game at once;
// otherwise a desk with nothing hidden offers auto-complete.
void GameManager::WinCheck(int from, int to) {
    UpdateStockImage();
    if (Location::IsFoundation(from) || from > Location::Waste) return;
    if (!gameStates) return;
    CurrentGameState& game = gameStates->GameState();
    const bool toFoundation = Location::IsFoundation(to);
    if (toFoundation && !game.isDone && GamePlayTool::CheckisDone(desk_.Desk())) {
        game.isDone = true;
        gameStates->EndPlay();
        return;
    }
    if (gamePlayTool.IsWin(desk_.Desk(), IsDrawOne()) && UIManagerScript) UIManagerScript->ShowAutoComplete(true);
}

std::vector<MoveData> GameManager::GetHint() const { return HintSearch::GetHint(desk_.Desk(), IsDrawOne()); }

// --- Temporary copies -----------------------------------------------------------------------

std::optional<PoolIdentifier> GameManager::CardPool() const {
    return parts_.GamePlayPrefabPool ? parts_.GamePlayPrefabPool->GetPool(CardPoolName) : std::nullopt;
}

std::optional<PoolIdentifier> GameManager::ScorePool() const {
    return parts_.GamePlayPrefabPool ? parts_.GamePlayPrefabPool->GetPool(ScorePoolName) : std::nullopt;
}

Card* GameManager::SpawnOne(SceneObject* parent, Vector3 position) {
    const auto pool = CardPool();
    SceneObject* object = pool ? parts_.GamePlayPrefabPool->Spawn(*pool) : nullptr;
    Card* copy = object ? object->GetComponent<Card>() : nullptr;
    if (!copy) return nullptr;
    copy->gameManager = this;
    copy->SetTouchable(false);
    copy->SetDropTarget(false);
    copy->SetImageShown(true);
    if (copy->CardImage) copy->CardImage->SetColor(Color::White());
    Transform& t = object->GetTransform();
    object->SetParent(parent);
    t.SetLocalScale({1, 1, 1});
    t.SetLocalRotation(0);
    t.SetPosition(position);
    return copy;
}

// A copy of a card view (and, unless RemoveChild, of the run lying on it) that
// an animation may fly around; it stands for no card (ID -1). The stock-button
// form is a lone face-down card.
Card* GameManager::SpawnCard(Card* card, bool RemoveChild, bool isStockBt, SceneObject* parent, Vector3 position,
                             int cardLayoutState) {
    Card* copy = SpawnOne(parent, position);
    if (!copy) return nullptr;
    copy->cardData = CardData(-1, cardStatus::inStock);
    copy->ChangeCardLayout(0);
    if (isStockBt || !card) {
        copy->CardImage->SetSprite(CurrentCardBack);
        return copy;
    }
    copy->Object().GetTransform().SetSize(card->Object().GetTransform().Size());
    copy->CardImage->SetSprite(card->CardImage ? card->CardImage->GetSprite() : nullptr);
    copy->frontTexture = card->frontTexture;
    copy->backTexture = card->backTexture;
    copy->cardData.ID = -1;
    if (RemoveChild || !card->ChildCard()) return copy;
    // A copied run in the real run's layout state keeps its steps (a squeezed pile's run stays squeezed).
    auto layOut = [cardLayoutState](Card* copied, const Card* source) {
        copied->ChangeCardLayout(cardLayoutState);
        if (source->LayoutState() == cardLayoutState) copied->SetPileStep(source->PileStep());
    };
    layOut(copy, card);
    Card* under = copy;
    for (Card* carried = card->ChildCard(); carried; carried = carried->ChildCard()) {
        Card* next = SpawnOne(&under->Object(), carried->Object().GetTransform().Position());
        if (!next) break;
        next->cardData = CardData(-1, cardStatus::inStock);
        next->CardImage->SetSprite(carried->CardImage ? carried->CardImage->GetSprite() : nullptr);
        layOut(next, carried);
        under = next;
    }
    return copy;
}

void GameManager::DeSpawnCard(Card* copy) {
    if (!parts_.GamePlayPrefabPool) return;
    std::vector<SceneObject*> chain;
    for (Card* c = copy; c; c = c->ChildCard()) chain.push_back(&c->Object());
    for (SceneObject* object : chain) parts_.GamePlayPrefabPool->Despawn(object);
}

// --- Waste fan measurement -----------------------------------------------------------------
// The three invisible fake views hang as a fan from WasteLayout for one frame;
// where the layout puts them is where the fan cards lie.

void GameManager::GetWastePos() { StartRoutine(WastePosRoutine()); }

Routine GameManager::WastePosRoutine() {
    if (views_.fakecard.size() < 3 || !parts_.WasteLayout || !parts_.DragHolder) co_return;
    for (Card* view : views_.Waste) view->Object().SetParent(parts_.DragHolder);
    SceneObject* under = parts_.WasteLayout;
    for (Card* fake : views_.fakecard) {
        fake->Object().SetParent(under);
        under = &fake->Object();
    }
    co_await LaterFrame();
    views_.wastePos.clear();
    for (Card* fake : views_.fakecard) {
        const Vector3 p = fake->Object().GetTransform().Position();
        views_.wastePos.push_back({p.x, p.y, 0});
    }
    for (Card* fake : views_.fakecard) fake->Object().SetParent(parts_.fakecardHolder);
    for (Card* view : views_.Waste)
        if (view->Parent) view->Object().SetParent(view->Parent.Get());
}
