// The table controller's stock and waste: a press on the stock turns one or
// three cards or recycles the waste (the desk controller changes the desk as
// StockRules decide and reports the cards), the three-card fan re-forms when
// its top leaves, and pooled copies animate every change over the views,
// which are already in their new place.
//
// Sections: stock press, recycle, turning cards, the fan, copies.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "runtime/LaterFrame.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

namespace {
constexpr float TurnFlight = 0.15f;
constexpr float HalfFlip = 0.075f;
constexpr double ThreeCardGap = 0.1;
constexpr float FanSlide = 0.2f;
constexpr float BackToStock = 0.25f;
constexpr double RecycleGap = 0.1;
constexpr double RecycleSettle = 0.15;

Vector3 PositionOf(const Card* card) { return card->Object().GetTransform().Position(); }

void ShowImages(const std::vector<Card*>& views, bool shown) {
    for (Card* view : views) view->SetImageShown(shown);
}

// The copy starts on its back and turns face up (or down) on the way.
void FlipCopy(Card* copy, bool toFront) {
    Tween::ScaleX(&copy->Object(), 0, HalfFlip).OnComplete([copy, toFront] {
        if (toFront) copy->ShowFront();
        else copy->ShowBack();
        Tween::ScaleX(&copy->Object(), 1, HalfFlip);
    });
}
}  // namespace

// --- Stock press ---------------------------------------------------------------------------------
// A press the rules allow counts as a move and takes a snapshot; the desk
// changes first, then the views follow the cards it reports.

StockPress GameManager::NextStockPress() const {
    const int recycles = gameStates ? gameStates->GameState().RerollCount : 0;
    return desk_.NextPress(recycles, IsDrawOne(), IsVegas());
}

void GameManager::StockButtonClick() {
    if (!parts_.StockBtImage || !gameStates) return;
    const StockPress press = NextStockPress();
    if (press == StockPress::Blocked) return;
    StoreDeskHistory(-1, -1, cardStatus::inStock, {});
    RecordMove(MoveData::StockTurn());
    if (press == StockPress::Turn) {
        RollAnimation(desk_.Turn(IsDrawOne()).cards);
    } else {
        const DeskController::Pressed recycled = desk_.Recycle(gameStates->GameState(), IsDrawOne(), IsVegas());
        Recycle(recycled.cards);
        if (recycled.points != 0) gameStates->ChangeScore(recycled.points);
    }
    FollowDesk();
    UpdateStockImage();
}

// --- Recycle --------------------------------------------------------------------------------------
// The waste goes back into the stock in waste order, so the next pass turns
// the same cards in the same order. A recycle is not counted as a move.

void GameManager::Recycle(const std::vector<int>& stock) {
    CurrentGameState& game = gameStates->GameState();
    if (!game.isAutoPlay) {
        game.Step -= 1;
        if (UIManagerScript) UIManagerScript->UpdateStep();
    }
    views_.Stock.clear();
    for (int id : stock) {
        Card* view = View(id);
        if (!view) continue;
        view->AttachTo(parts_.StocksHolder);
        view->SetDropTarget(false);
        view->SetTouchable(false);
        views_.Stock.push_back(view);
    }
    views_.Waste.clear();
    if (!views_.Stock.empty()) StartRoutine(RefillStock());
}

// The last (up to) three cards fly from the fan back into the stock button,
// last first, turning face down.
Routine GameManager::RefillStock() {
    if (UIManagerScript) {
        UIManagerScript->SetInputBlocked(true);
        UIManagerScript->PlaySound(views_.Stock.size() == 1 ? "Draw1Refill" : "Draw3Refill");
    }
    isRefillStock = true;
    std::vector<Card*> copies;
    for (size_t i = views_.Stock.size() > 3 ? views_.Stock.size() - 3 : 0; i < views_.Stock.size(); ++i)
        if (Card* copy = FlyingCopy(views_.Stock[i], true, PositionOf(views_.Stock[i]))) copies.push_back(copy);
    for (Card* view : views_.Stock) view->ShowBack();
    Tween::CompleteAll();
    if (parts_.StockBtImage) parts_.StockBtImage->SetSprite(parts_.emptyStockImage);
    co_await LaterFrame();
    const Vector3 stock = parts_.StockBtImage ? parts_.StockBtImage->Object().GetTransform().Position() : Vector3{};
    for (size_t k = copies.size(); k-- > 0;) {
        Card* copy = copies[k];
        FlipCopy(copy, false);
        Tween::Move(&copy->Object(), stock, BackToStock).OnComplete([this, copy] {
            if (parts_.StockBtImage) parts_.StockBtImage->SetSprite(CurrentCardBack);
            ReleaseTemp(copy);
        });
        if (k > 0) co_await Seconds(RecycleGap);
    }
    co_await Seconds(RecycleSettle);
    if (!isAutoComplete && UIManagerScript) UIManagerScript->SetInputBlocked(false);
}

// --- Turning cards ----------------------------------------------------------------------------------
// The views of the turned cards take their new places at once; the copies
// fly over them. One card turns alone in draw one or from a last stock card.

void GameManager::RollAnimation(const std::vector<int>& turned) {
    if (turned.empty()) return;
    const Vector3 stock = parts_.StockBtImage->Object().GetTransform().Position();
    if (turned.size() == 1) {
        if (UIManagerScript) UIManagerScript->PlaySound("Draw1");
        const size_t n = views_.Waste.size();
        if (n > 2) {
            Card* flat = views_.Waste[n - 3];
            Card* fanRoot = views_.Waste[n - 2];
            const Vector3 flatFrom = PositionOf(flat), rootFrom = PositionOf(fanRoot);
            flat->AttachTo(parts_.WasteHolder);
            fanRoot->AttachTo(parts_.WasteLayout);
            StartRoutine(OneCardRollAnimation(flat, flatFrom, true, false));
            StartRoutine(OneCardRollAnimation(fanRoot, rootFrom, false, false));
        }
        Card* card = View(turned.front());
        if (!card) return;
        TurnUp(card);
        StartRoutine(OneCardRollAnimation(card, stock, true, true));
    } else {
        if (UIManagerScript) UIManagerScript->PlaySound("Draw3");
        const std::vector<Card*> oldWaste = views_.Waste;
        std::vector<Vector3> oldPositions;
        for (Card* view : oldWaste) oldPositions.push_back(PositionOf(view));
        std::vector<Card*> newWaste;
        for (int id : turned) {
            Card* card = View(id);
            if (!card) continue;
            TurnUp(card);
            card->SetImageShown(false);
            newWaste.push_back(card);
            const size_t n = views_.Waste.size();
            if (n > 3) {
                views_.Waste[n - 4]->AttachTo(parts_.WasteHolder);
                views_.Waste[n - 3]->AttachTo(parts_.WasteLayout);
            }
        }
        StartRoutine(ThreeCardRollAnimation(oldPositions, oldWaste, newWaste));
    }
}

// A turned stock view goes face up on top of the waste.
void GameManager::TurnUp(Card* card) {
    if (!views_.Waste.empty()) views_.Waste.back()->SetTouchable(false);
    card->ChangeCardLayout(0);
    card->AttachTo(views_.Waste.empty() ? parts_.WasteLayout : &views_.Waste.back()->Object());
    card->ShowFront();
    card->SetTouchable(true);
    card->SetDropTarget(false);
    views_.Stock.erase(std::remove(views_.Stock.begin(), views_.Stock.end(), card), views_.Stock.end());
    views_.Waste.push_back(card);
}

// One card (with the cards on it unless removeChid) flies from fromPos to
// its new place in 0.15 s; a new card turns face up on the way. A copy still
// flying for the same card flies on from where it is.
Routine GameManager::OneCardRollAnimation(Card* card, Vector3 fromPos, bool removeChid, bool flip) {
    Card* copy = nullptr;
    for (Card* alive : views_.TempCard)
        if (alive->cardData.ID == card->cardData.ID) copy = alive;
    if (copy) {
        Tween::Kill(&copy->Object());
    } else {
        copy = FlyingCopy(card, removeChid, fromPos);
        if (!copy) co_return;
        copy->cardData.ID = card->cardData.ID;
    }
    std::vector<Card*> hidden{card};
    if (!removeChid)
        for (Card* c = card->ChildCard(); c; c = c->ChildCard()) hidden.push_back(c);
    ShowImages(hidden, false);
    if (flip && copy->CardImage) copy->CardImage->SetSprite(card->backTexture);
    co_await LaterFrame();
    Tween::Move(&copy->Object(), PositionOf(card), TurnFlight).OnComplete([this, copy, hidden] {
        ShowImages(hidden, true);
        ReleaseTemp(copy);
    });
    if (flip) FlipCopy(copy, true);
}

// The old fan slides into the flat stack; one frame later the new cards fly
// in from the stock button 0.1 s apart, the last one turning face up.
Routine GameManager::ThreeCardRollAnimation(std::vector<Vector3> oldWastePos, std::vector<Card*> oldWaste,
                                            std::vector<Card*> newWaste) {
    const size_t first = oldWaste.size() > 3 ? oldWaste.size() - 3 : 0;
    for (size_t i = first; i < oldWaste.size(); ++i) {
        Card* view = oldWaste[i];
        Card* copy = FlyingCopy(view, true, oldWastePos[i]);
        if (!copy) continue;
        view->SetImageShown(false);
        Tween::Move(&copy->Object(), oldWastePos[first], TurnFlight).OnComplete([this, copy, view] {
            view->SetImageShown(true);
            ReleaseTemp(copy);
        });
    }
    co_await LaterFrame();
    const Vector3 stock = parts_.StockBtImage->Object().GetTransform().Position();
    for (size_t k = 0; k < newWaste.size(); ++k) {
        Card* view = newWaste[k];
        const bool last = k + 1 == newWaste.size();
        Card* copy = FlyingCopy(view, true, stock);
        if (!copy) {
            view->SetImageShown(true);
            continue;
        }
        if (last && copy->CardImage) copy->CardImage->SetSprite(view->backTexture);
        Tween::Move(&copy->Object(), PositionOf(view), TurnFlight).OnComplete([this, copy, view] {
            view->SetImageShown(true);
            ReleaseTemp(copy);
        });
        if (last) FlipCopy(copy, true);
        else co_await Seconds(ThreeCardGap);
    }
}

// --- The fan --------------------------------------------------------------------------------------
// After a drop the dropped card has already left Waste: the last three views
// form the fan. After a tap the flying card is still the last entry: the
// views below it form the fan, and when one comes in from the flat stack the
// fan slides one place right.

void GameManager::RefillWaste(bool isautomove) {
    const size_t n = views_.Waste.size();
    if (n < 3) return;
    if (!isautomove) {
        HangFan(n - 3, n);
        views_.Waste.back()->SetTouchable(true);
        return;
    }
    if (n == 3) {
        HangFan(0, 2);
        return;
    }
    const std::vector<Card*> fan{views_.Waste[n - 4], views_.Waste[n - 3], views_.Waste[n - 2]};
    std::vector<Card*> copies;
    for (Card* view : fan)
        if (Card* copy = FlyingCopy(view, true, PositionOf(view))) copies.push_back(copy);
    HangFan(n - 4, n - 1);
    ShowImages(fan, false);
    StartRoutine(RefillAnimation(fan, copies));
}

void GameManager::HangFan(size_t begin, size_t end) {
    SceneObject* under = parts_.WasteLayout;
    for (size_t i = begin; i < end && i < views_.Waste.size(); ++i) {
        views_.Waste[i]->ChangeCardLayout(0);
        views_.Waste[i]->AttachTo(under);
        under = &views_.Waste[i]->Object();
    }
}

// Each copy slides in 0.2 s to where its view now lies; the fan shows again
// when the last one is there.
Routine GameManager::RefillAnimation(std::vector<Card*> fan, std::vector<Card*> copies) {
    co_await LaterFrame();
    std::vector<TweenHandle> slides;
    for (size_t i = 0; i < copies.size() && i < fan.size(); ++i) {
        Card* copy = copies[i];
        slides.push_back(
            Tween::Move(&copy->Object(), PositionOf(fan[i]), FanSlide).OnComplete([this, copy] { ReleaseTemp(copy); }));
    }
    for (const TweenHandle& slide : slides) co_await ForTween(slide);
    ShowImages(fan, true);
}

// --- Copies -----------------------------------------------------------------------------------------

Card* GameManager::FlyingCopy(Card* card, bool removeChild, Vector3 position) {
    SceneObject* overlay = parts_.animationManagerScript && parts_.animationManagerScript->HintHolder
                               ? parts_.animationManagerScript->HintHolder
                               : parts_.DragHolder;
    Card* copy = SpawnCard(card, removeChild, false, overlay, position, 0);
    if (copy) views_.TempCard.push_back(copy);
    return copy;
}

void GameManager::ReleaseTemp(Card* copy) {
    views_.TempCard.erase(std::remove(views_.TempCard.begin(), views_.TempCard.end(), copy), views_.TempCard.end());
    DeSpawnCard(copy);
}
