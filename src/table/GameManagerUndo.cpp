// The table controller's undo: the last snapshot's score and recycle count
// come back at once, an animation carries the cards back, and the table is
// then rebuilt from the snapshot's desk.
//
// Sections: undo, a card move, a recycle, a turn of the stock.

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "runtime/LaterFrame.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

namespace {
constexpr float CardReturn = 0.15f;    // a moved card back to its place
constexpr float HalfTurn = 0.075f;     // half of turning a card face down
constexpr float StockFlight = 0.2f;    // a card between the stock button and the fan
constexpr float HalfStockTurn = 0.1f;  // half of its turn on the way
constexpr double RecycleGap = 0.1;     // between cards coming back into the fan
constexpr double ReturnGap = 0.15;     // between cards going back into the stock

Vector3 PositionOf(const Card* card) { return card->Object().GetTransform().Position(); }

Vector3 Flat(Vector3 p) { return {p.x, p.y, 0}; }

// Squeezes the card to zero width, shows its front or back, widens it again.
void TurnOver(Card* card, float half, bool toFront) {
    Tween::ScaleX(&card->Object(), 0, half).OnComplete([card, half, toFront] {
        if (toFront) card->ShowFront();
        else card->ShowBack();
        Tween::ScaleX(&card->Object(), 1, half);
    });
}
}  // namespace

// --- Undo ------------------------------------------------------------------------------------------
// The score and recycle count come back at once (DeskController::Undo); the
// snapshot is dropped once the table shows it.

void GameManager::Undo() {
    if (!gameStates) return;
    CurrentGameState& game = gameStates->GameState();
    if (!desk_.Undo(game, IsVegas())) {
        if (UIManagerScript) UIManagerScript->PlaySound("CardError");
        return;
    }
    if (UIManagerScript) {
        UIManagerScript->PlaySound("Undo");
        UIManagerScript->SetInputBlocked(true);
    }
    gameStates->ChangeScore(0);
    gameStates->Move();
    StartRoutine(UndoRoutine());
}

Routine GameManager::UndoRoutine() {
    co_await LaterFrame();
    if (UIManagerScript) UIManagerScript->SetInputBlocked(true);
    CurrentGameState& game = gameStates->GameState();
    if (game.deskDatahistory.empty()) {
        if (UIManagerScript) UIManagerScript->SetInputBlocked(false);
        co_return;
    }
    const DeskDatahistory H = game.deskDatahistory.back();
    if (H.CardID >= 0) co_await UndoCardMove(H);
    else if (desk_.Desk().Waste.empty() && !desk_.Desk().Stock.empty()) co_await UndoRecycle(H);
    else co_await UndoTurn(H);

    LoadLvFormDeskData(H.deskData);
    for (Card* view : views_.cardsList) {
        view->SetImageShown(true);
        view->Object().GetTransform().SetLocalScale({1, 1, 1});
    }
    desk_.Forget(game);
    WinCheck(13, 13);
    if (!gamePlayTool.CheckisWin(desk_.Desk(), IsDrawOne())) {
        game.isWin = false;
        if (UIManagerScript) UIManagerScript->ShowAutoComplete(false);
    }
    if (UIManagerScript) UIManagerScript->SetInputBlocked(false);
}

// --- A card move ------------------------------------------------------------------------------------
// The card flies back to where it started while what it left behind is put
// back: a waste fan shifts right again, a turned-over card turns face down.

Routine GameManager::UndoCardMove(const DeskDatahistory& H) {
    if (static_cast<size_t>(H.CardID) >= views_.cardsList.size()) co_return;
    Card* card = views_.cardsList[static_cast<size_t>(H.CardID)];
    auto finished = std::make_shared<int>(0);
    Vector3 lastPos = H.LastPos;
    Card* parent = H.ParentID >= 0 && static_cast<size_t>(H.ParentID) < views_.cardsList.size()
                       ? views_.cardsList[static_cast<size_t>(H.ParentID)]
                       : nullptr;
    if (!parent) {
        *finished = 1;
    } else if (H.ParentStatus == cardStatus::inWaste) {
        const size_t n = views_.Waste.size();
        if (n > 2) {
            Card* second = views_.Waste[n - 2];
            const Vector3 place = PositionOf(views_.Waste[n - 3]);
            second->Object().SetParent(parts_.DragHolder);
            Tween::Move(&second->Object(), place, CardReturn).OnComplete([finished] { ++*finished; });
        } else {
            *finished = 1;
        }
        if (views_.wastePos.size() >= 3) lastPos = Flat(views_.wastePos[std::min<size_t>(n, 2)]);
    } else if (H.ParentStatus == cardStatus::unshowedInPlie) {
        Tween::Kill(&parent->Object(), true);
        Tween::ScaleX(&parent->Object(), 0, HalfTurn).OnComplete([parent, finished] {
            parent->ShowBack();
            Tween::ScaleX(&parent->Object(), 1, HalfTurn).OnComplete([finished] { ++*finished; });
        });
    } else {
        *finished = 1;
    }
    card->Object().SetParent(parts_.DragHolder);
    Tween::Move(&card->Object(), lastPos, CardReturn).OnComplete([finished] { ++*finished; });
    auto both = [finished] { return *finished >= 2; };
    co_await Until(both);
}

// --- A recycle --------------------------------------------------------------------------------------
// The last three cards of the old waste come back out of the stock button
// into the fan, one after another, turning face up on the way.

Routine GameManager::UndoRecycle(const DeskDatahistory& H) {
    if (parts_.StockBtImage) parts_.StockBtImage->SetSprite(parts_.emptyStockImage);
    const auto& waste = H.deskData.Waste;
    const size_t s = waste.size() > 3 ? waste.size() - 3 : 0;
    std::vector<Card*> fan;
    SceneObject* under = parts_.WasteLayout;
    for (size_t i = s; i < waste.size(); ++i) {
        Card* view = View(waste[i]->ID);
        if (!view) continue;
        view->SetImageShown(false);
        view->ChangeCardLayout(0);
        view->Object().SetParent(under);
        under = &view->Object();
        fan.push_back(view);
    }
    co_await LaterFrame();
    std::vector<Vector3> places;
    for (Card* view : fan) places.push_back(PositionOf(view));
    for (Card* view : fan) {
        view->Object().SetParent(parts_.DragHolder);
        view->ShowBack();
    }
    const Vector3 stock = parts_.StockBtImage ? parts_.StockBtImage->Object().GetTransform().Position() : Vector3{};
    std::vector<TweenHandle> flights;
    for (size_t k = 0; k < fan.size(); ++k) {
        Card* view = fan[k];
        view->SetImageShown(true);
        view->Object().GetTransform().SetPosition(stock);
        flights.push_back(Tween::Move(&view->Object(), places[k], StockFlight));
        TurnOver(view, HalfStockTurn, true);
        if (k + 1 < fan.size()) co_await Seconds(RecycleGap);
    }
    for (const TweenHandle& flight : flights) co_await ForTween(flight);
}

// --- A turn of the stock ------------------------------------------------------------------------------
// The cards turned up fly back into the stock button, last first, turning
// face down; the fan re-forms from the cards that stay.

Routine GameManager::UndoTurn(const DeskDatahistory& H) {
    const auto& oldWaste = H.deskData.Waste;
    std::vector<Card*> returning, remaining;
    for (size_t i = 0; i < views_.Waste.size(); ++i) {
        const bool kept = i < oldWaste.size() && oldWaste[i]->ID == views_.Waste[i]->cardData.ID;
        (kept ? remaining : returning).push_back(views_.Waste[i]);
    }
    views_.Waste = remaining;
    for (Card* view : returning) view->Object().SetParent(parts_.DragHolder);
    co_await LaterFrame();

    const size_t n = returning.size(), w = remaining.size();
    const bool single = w > 2 && n == 1;
    const bool spread = !single && w + n >= 4;
    const size_t fanStart = w > 3 ? w - 3 : 0;
    std::vector<TweenHandle> flights;
    if (single) {
        Card* second = remaining[w - 2];
        const Vector3 place = PositionOf(remaining[w - 1]);
        second->Object().SetParent(parts_.DragHolder);
        second->Object().SetSiblingIndex(0);
        remaining[w - 3]->Object().SetParent(parts_.WasteLayout);
        co_await LaterFrame();
        flights.push_back(Tween::Move(&second->Object(), place, StockFlight));
    } else if (spread && views_.wastePos.size() >= 3) {
        for (size_t i = fanStart, k = 0; i < w; ++i, ++k) {
            remaining[i]->Object().SetParent(parts_.DragHolder);
            remaining[i]->Object().SetSiblingIndex(k);
            remaining[i]->Object().GetTransform().SetPosition(Flat(views_.wastePos[0]));
        }
    }
    const Vector3 stock = parts_.StockBtImage ? parts_.StockBtImage->Object().GetTransform().Position() : Vector3{};
    for (size_t j = n; j-- > 0;) {
        Card* view = returning[j];
        flights.push_back(Tween::Move(&view->Object(), stock, StockFlight).OnComplete([this] {
            if (parts_.StockBtImage) parts_.StockBtImage->SetSprite(CurrentCardBack);
        }));
        TurnOver(view, HalfStockTurn, false);
        if (j > 0) co_await Seconds(ReturnGap);
    }
    for (const TweenHandle& flight : flights) co_await ForTween(flight);
    if (!spread || views_.wastePos.size() < 3) co_return;
    flights.clear();
    for (size_t i = fanStart, k = 0; i < w; ++i, ++k)
        flights.push_back(Tween::Move(&remaining[i]->Object(), Flat(views_.wastePos[k]), StockFlight));
    for (const TweenHandle& flight : flights) co_await ForTween(flight);
}
