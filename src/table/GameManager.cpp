/*
 * Sets up the table and runs what spans a whole game: making the card views, dealing, the stock
 * button's sprite and the demonstration. Wire hands over the scene parts before the other methods
 * use them, then Bind and BindScreens attach the session and the screens; calls that find one of
 * these absent mostly skip that step. The desk record in desk_ decides what is shown, while views_
 * holds the card views that display it. Slow work runs as routines and tweens, so ending a
 * demonstration has to stop both before the views can be put in order.
 */
#include "table/GameManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "runtime/LaterFrame.h"
#include "table/AnimationManager.h"
#include "table/AutoPlayer.h"
#include "table/Card.h"
#include "table/SessionRules.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// --- Lifecycle and wiring ----------------------------------------------------------

void GameManager::Awake() {
    const Vector2 screen = Camera::Main().screenSize;
    // A screen height of zero would divide by zero, so 0.5 stands in; a 1080 by 1920 screen gives
    // 0.5625.
    ApplyAspect(screen.y > 0 ? screen.x / screen.y : 0.5f);
    views_.TempCard.clear();
    views_.PileList.assign(DeskData::PileCount, CardList{});
    views_.FoundationsList.assign(DeskData::FoundationCount, CardList{});
}

void GameManager::Wire(TableParts parts) { parts_ = std::move(parts); }

void GameManager::Bind(TableSession& session) {
    gameStates = &session;
    rules_ = std::make_unique<SessionRules>(session);
    // The context is a plain pointer into the object rules_ owns, so it has to be set again
    // whenever rules_ is replaced.
    gamePlayTool.context = rules_.get();
}

void GameManager::BindScreens(TableScreens& screens) {
    UIManagerScript = &screens;
    // The animation manager gets the screens only if Wire has already supplied it, so Wire has to
    // run first.
    if (parts_.animationManagerScript) parts_.animationManagerScript->screens = &screens;
}

void GameManager::ApplyAspect(float aspect) {
    const TableSteps steps = TableSteps::ForAspect(aspect);
    if (steps.UnshowPaddingtop == steps_.UnshowPaddingtop && steps.ShowPaddingtop == steps_.ShowPaddingtop) return;
    steps_ = steps;
    // Each view is given the layout state it already has, which makes it take up the new steps
    // without changing its role.
    for (Card* view : views_.cardsList) view->ChangeCardLayout(view->LayoutState());
}

void GameManager::ShareDeskWith(DeskData& record) { desk_.ShareWith(record); }

Card* GameManager::View(int id) const {
    // The id doubles as the index because generateCardInstance adds the views in id order.
    // Negative ids, such as the -1 of the fake cards, give null.
    return id >= 0 && static_cast<size_t>(id) < views_.cardsList.size() ? views_.cardsList[static_cast<size_t>(id)]
                                                                         : nullptr;
}

CompactCatalogue& GameManager::Catalogue(size_t index) {
    // Growing the vector can move its elements, so a reference obtained earlier may no longer be
    // valid after a call with a larger index. Indexes 0 and 1 exist from the start.
    if (_gamePlayLvDatas.size() <= index) _gamePlayLvDatas.resize(index + 1);
    return _gamePlayLvDatas[index];
}

bool GameManager::IsVegas() const { return gameStates && gameStates->IsVegas(); }
// Without a session the table counts as draw one and not Vegas.
bool GameManager::IsDrawOne() const { return !gameStates || gameStates->IsDrawOne(); }

// --- Card views and sprites ----------------------------------------------------------

void GameManager::generateCardInstance() {
    views_.cardsList.clear();
    for (int id = 0; id < CardCount; ++id) {
        SceneObject* object = Instantiate(parts_.cardPrefab, parts_.StocksHolder);
        Card* view = object->GetComponent<Card>();
        view->gameManager = this;
        view->cardData = CardData(id, cardStatus::inStock);
        view->SetDropTarget(false);
        view->ChangeCardLayout(0);
        view->Parent = Handle<SceneObject>(parts_.StocksHolder);
        // Faces may arrive after the views are made; SetCardFaces then fills them in.
        if (static_cast<size_t>(id) < cardFaces_.size()) view->frontTexture = cardFaces_[static_cast<size_t>(id)];
        view->backTexture = CurrentCardBack;
        view->ShowBack();
        object->SetName("Card " + std::to_string(id));
        object->GetTransform().SetLocalScale({1, 1, 1});
        object->GetTransform().SetLocalPosition({});
        views_.cardsList.push_back(view);
    }
    views_.fakecard.clear();
    for (int i = 0; i < 3; ++i) {
        SceneObject* object = Instantiate(parts_.cardPrefab, parts_.fakecardHolder);
        Card* fake = object->GetComponent<Card>();
        fake->gameManager = this;
        // No real card has this ID, so View never resolves a fake card's record to one of the 52
        // views.
        fake->cardData.ID = -1;
        fake->SetImageShown(false);
        fake->SetTouchable(false);
        fake->SetDropTarget(false);
        fake->ChangeCardLayout(0);
        views_.fakecard.push_back(fake);
    }
    GetWastePos();
    views_.Waste.clear();
    desk_.Restart();
}

void GameManager::SetCardFaces(const std::vector<SpritePtr>& faces) {
    cardFaces_ = faces;
    for (Card* view : views_.cardsList) {
        // A negative ID becomes a huge unsigned value here, so the range check below skips it too.
        const auto id = static_cast<size_t>(view->cardData.ID);
        if (id >= faces.size()) continue;
        // Which side is up is read before the texture changes. A face-down view only stores its
        // new face and goes on showing its back.
        const bool front = view->ShowsFront();
        view->frontTexture = faces[id];
        if (front) view->ShowFront();
    }
}

void GameManager::SetCardBack(SpritePtr back) {
    // Compared before CurrentCardBack is overwritten, since afterwards the old back could not be
    // recognised. A stock button showing the empty or block sprite keeps it.
    const bool stockShowsBack = parts_.StockBtImage && parts_.StockBtImage->GetSprite() == CurrentCardBack;
    CurrentCardBack = back;
    for (Card* view : views_.cardsList) {
        // A view that has no face yet counts as face down and gets the new back at once.
        const bool front = view->frontTexture && view->ShowsFront();
        view->backTexture = back;
        if (!front) view->ShowBack();
    }
    if (stockShowsBack) parts_.StockBtImage->SetSprite(back);
}

// --- New deal ----------------------------------------------------------------------------

void GameManager::LoadNewLV(const DeskData& deskData, bool isReplay) {
    // The draw mode is taken from the screen before NewGame starts the game; a replay keeps the
    // mode the session already has.
    if (!isReplay && gameStates && UIManagerScript)
        gameStates->SetDrawOne(UIManagerScript->IsDraw1Pick());
    if (gameStates) gameStates->NewGame();
    if (parts_.StockBtImage) parts_.StockBtImage->SetSprite(CurrentCardBack);
    if (UIManagerScript) UIManagerScript->PlaySound("NewDeal");
    if (parts_.StockButton) parts_.StockButton->SetInteractable(true);
    if (parts_.animationManagerScript) parts_.animationManagerScript->NewDeal(deskData);
    else LoadLvFormDeskData(deskData);
}

// --- Stock image ---------------------------------------------------------------------------

void GameManager::UpdateStockImage() { StartRoutine(StockImageRoutine()); }

Routine GameManager::StockImageRoutine() {
    co_await LaterFrame();
    ApplyStockImage();
}

// The sprite tells what a press does: turn cards (back), recycle the waste
// (empty) or nothing (block).
void GameManager::ApplyStockImage() {
    if (!parts_.StockBtImage) return;
    if (desk_.Desk().Stock.empty()) {
        parts_.StockBtImage->SetSprite(NextStockPress() == StockPress::Blocked ? parts_.blockStockImage : parts_.emptyStockImage);
        return;
    }
    // The flag holds back one refresh: with cards in the stock, the first call clears it and
    // leaves the sprite alone, and the next call shows the back. A call that finds the stock empty
    // returns earlier and leaves the flag set.
    if (isRefillStock) {
        isRefillStock = false;
        return;
    }
    parts_.StockBtImage->SetSprite(CurrentCardBack);
}

std::string GameManager::StockImageName() const {
    if (!parts_.StockBtImage || !parts_.StockBtImage->GetSprite()) return "";
    const SpritePtr& shown = parts_.StockBtImage->GetSprite();
    if (shown == CurrentCardBack) return "back";
    if (shown == parts_.emptyStockImage) return "empty";
    if (shown == parts_.blockStockImage) return "block";
    return "";
}

void GameManager::StartFlip(Card* card) { StartRoutine(FlipRoutine(card)); }

Routine GameManager::FlipRoutine(Card* card) {
    // MoveCardRoutine rebuilds the table right after MoveDeskData asks for a flip, and the rebuild
    // turns views to their backs and fronts itself. Waiting for the end of the frame starts the
    // flip on the rebuilt table.
    co_await EndOfFrame();
    if (parts_.animationManagerScript) parts_.animationManagerScript->FlipCard(card);
}

// --- Demonstration ----------------------------------------------------------------------------
// The running game ends (a begun game counts as lost) and the current deal's
// winning line plays on a fresh table with empty displays.

void GameManager::AutoPlay() {
    if (!gameStates || !parts_.autoPlayer) return;
    const CurrentGameState& game = gameStates->GameState();
    const size_t catalogue = static_cast<size_t>(game.currentDesk);
    const size_t deal = static_cast<size_t>(game.currentDeskIndex);
    // This text stands when the catalogue index is out of range, which includes a negative
    // currentDesk after the cast; otherwise Entry can report its own reason.
    std::string error = "no such catalogue";
    const std::optional<GamePlayLvData> line =
        catalogue < _gamePlayLvDatas.size() ? _gamePlayLvDatas[catalogue].Entry(deal, &error) : std::nullopt;
    // Leaving here keeps the running game untouched, because it is ended only in AutoPlayFrom.
    if (!line) {
        Log::Error("No deal " + std::to_string(game.currentDeskIndex) + " in catalogue " +
                   std::to_string(game.currentDesk) + " to demonstrate: " + error);
        return;
    }
    AutoPlayFrom(GamePlayTool::MakeDeskData(line->DeskCode), line->WinMove);
}

void GameManager::AutoPlayFrom(const DeskData& desk, std::vector<MoveData> line) {
    if (!gameStates || !parts_.autoPlayer) return;
    gameStates->EndPlay();
    // Snapshots of the ended game must not be undone onto the demonstration's desk.
    gameStates->GameState().deskDatahistory.clear();
    // Pause and speed persist on autoPlayer, so they are reset before the replay starts; otherwise
    // a demonstration could begin paused or at the speed chosen for the last one.
    parts_.autoPlayer->isPaused = false;
    parts_.autoPlayer->Replayspeed = AutoPlayer::NormalSpeed;
    parts_.autoPlayer->ReplayFrom(desk, std::move(line));
    if (parts_.StockBtImage) parts_.StockBtImage->SetSprite(CurrentCardBack);
    if (UIManagerScript) {
        UIManagerScript->UpdateStep();
        UIManagerScript->CaculateTime(0);
        UIManagerScript->SetScoreText("Score 0");
    }
}

void GameManager::AutoComplete() {
    if (parts_.autoPlayer) parts_.autoPlayer->AutoComplete();
}

void GameManager::SetReplayPaused(bool paused) {
    if (parts_.autoPlayer) parts_.autoPlayer->isPaused = paused;
}

void GameManager::SetReplaySpeed(float seconds) {
    if (parts_.autoPlayer) parts_.autoPlayer->Replayspeed = seconds;
}

void GameManager::EndAutoPlay() {
    if (parts_.autoPlayer) parts_.autoPlayer->EndAutoPlay();
    // Routines stop before the tweens complete, so none waiting on a flight resumes and plays a
    // further step. Copies whose routine can no longer release them are left to SettleViews.
    StopAllRoutines();
    Tween::CompleteAll();
    SettleViews();
}

void GameManager::SettleViews() {
    for (std::vector<Card*>* copies : {&views_.TempCard, &views_.CardMoving}) {
        // The member list is emptied first and the loop walks its own vector, so changes to the
        // lists during despawning cannot disturb it.
        const std::vector<Card*> alive = std::exchange(*copies, {});
        for (Card* copy : alive) {
            // The tween has to end before the copy returns to the pool, or it would go on moving
            // an object that may be reused.
            Tween::Kill(&copy->Object());
            DeSpawnCard(copy);
        }
    }
    // A real view is hidden while its copy flies, and an interrupted flight would leave it
    // invisible or scaled.
    for (Card* view : views_.cardsList) {
        view->SetImageShown(true);
        view->Object().GetTransform().SetLocalScale({1, 1, 1});
    }
    // LandingPosition hangs the ghost card on a pile for one frame; if it was stopped during that
    // wait, the ghost is still there and is brought back here.
    if (parts_.GhostCard && parts_.DragHolder) parts_.GhostCard->SetParent(parts_.DragHolder);
}
