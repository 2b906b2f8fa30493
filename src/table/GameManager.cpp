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
    ApplyAspect(screen.y > 0 ? screen.x / screen.y : 0.5f);
    TempCard.clear();
    PileList.assign(DeskData::PileCount, CardList{});
    FoundationsList.assign(DeskData::FoundationCount, CardList{});
}

void GameManager::Bind(TableSession& session) {
    gameStates = &session;
    rules_ = std::make_unique<SessionRules>(session);
    gamePlayTool.context = rules_.get();
}

void GameManager::BindScreens(TableScreens& screens) {
    UIManagerScript = &screens;
    if (animationManagerScript) animationManagerScript->screens = &screens;
}

void GameManager::ApplyAspect(float aspect) {
    const TableSteps steps = TableSteps::ForAspect(aspect);
    if (steps.UnshowPaddingtop == UnshowPaddingtop && steps.ShowPaddingtop == ShowPaddingtop) return;
    UnshowPaddingtop = steps.UnshowPaddingtop;
    ShowPaddingtop = steps.ShowPaddingtop;
    for (Card* view : cardsList) view->ChangeCardLayout(view->LayoutState());
}

void GameManager::ShareDeskWith(DeskData& record) {
    if (&record == CurrentDeskData) return;
    record._copy(*CurrentDeskData);
    CurrentDeskData = &record;
}

bool GameManager::IsVegas() const { return gameStates && gameStates->IsVegas(); }
bool GameManager::IsDrawOne() const { return !gameStates || gameStates->IsDrawOne(); }

// --- Card views and sprites ----------------------------------------------------------

void GameManager::generateCardInstance() {
    cardsList.clear();
    for (int id = 0; id < CardCount; ++id) {
        SceneObject* object = Instantiate(cardPrefab, StocksHolder);
        Card* view = object->GetComponent<Card>();
        view->gameManager = this;
        view->cardData = CardData(id, cardStatus::inStock);
        view->SetDropTarget(false);
        view->ChangeCardLayout(0);
        view->Parent = Handle<SceneObject>(StocksHolder);
        if (static_cast<size_t>(id) < cardFaces_.size()) view->frontTexture = cardFaces_[static_cast<size_t>(id)];
        view->backTexture = CurrentCardBack;
        view->ShowBack();
        object->SetName("Card " + std::to_string(id));
        object->GetTransform().SetLocalScale({1, 1, 1});
        object->GetTransform().SetLocalPosition({});
        cardsList.push_back(view);
    }
    fakecard.clear();
    for (int i = 0; i < 3; ++i) {
        SceneObject* object = Instantiate(cardPrefab, fakecardHolder);
        Card* fake = object->GetComponent<Card>();
        fake->gameManager = this;
        fake->cardData.ID = -1;
        fake->SetImageShown(false);
        fake->SetTouchable(false);
        fake->SetDropTarget(false);
        fake->ChangeCardLayout(0);
        fakecard.push_back(fake);
    }
    GetWastePos();
    Waste.clear();
    ownDesk_.Makenew();
    CurrentDeskData = &ownDesk_;
}

void GameManager::SetCardFaces(const std::vector<SpritePtr>& faces) {
    cardFaces_ = faces;
    for (Card* view : cardsList) {
        const auto id = static_cast<size_t>(view->cardData.ID);
        if (id >= faces.size()) continue;
        const bool front = view->ShowsFront();
        view->frontTexture = faces[id];
        if (front) view->ShowFront();
    }
}

void GameManager::SetCardBack(SpritePtr back) {
    const bool stockShowsBack = StockBtImage && StockBtImage->GetSprite() == CurrentCardBack;
    CurrentCardBack = back;
    for (Card* view : cardsList) {
        const bool front = view->frontTexture && view->ShowsFront();
        view->backTexture = back;
        if (!front) view->ShowBack();
    }
    if (stockShowsBack) StockBtImage->SetSprite(back);
}

// --- New deal ----------------------------------------------------------------------------

void GameManager::LoadNewLV(const DeskData& deskData, bool isReplay) {
    if (!isReplay && gameStates && UIManagerScript)
        gameStates->SetDrawOne(UIManagerScript->IsDraw1Pick());
    if (gameStates) gameStates->NewGame();
    if (StockBtImage) StockBtImage->SetSprite(CurrentCardBack);
    if (UIManagerScript) UIManagerScript->PlaySound("NewDeal");
    if (StockButton) StockButton->SetInteractable(true);
    if (animationManagerScript) animationManagerScript->NewDeal(deskData);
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
    if (!StockBtImage) return;
    if (Stock.empty()) {
        StockBtImage->SetSprite(NextStockPress() == StockPress::Blocked ? blockStockImage : emptyStockImage);
        return;
    }
    if (isRefillStock) {
        isRefillStock = false;
        return;
    }
    StockBtImage->SetSprite(CurrentCardBack);
}

std::string GameManager::StockImageName() const {
    if (!StockBtImage || !StockBtImage->GetSprite()) return "";
    const SpritePtr& shown = StockBtImage->GetSprite();
    if (shown == CurrentCardBack) return "back";
    if (shown == emptyStockImage) return "empty";
    if (shown == blockStockImage) return "block";
    return "";
}

void GameManager::StartFlip(Card* card) { StartRoutine(FlipRoutine(card)); }

Routine GameManager::FlipRoutine(Card* card) {
    co_await EndOfFrame();
    if (animationManagerScript) animationManagerScript->FlipCard(card);
}

// --- Demonstration ----------------------------------------------------------------------------
// The running game ends (a begun game counts as lost) and the current deal's
// winning line plays on a fresh table with empty displays.

void GameManager::AutoPlay() {
    if (!gameStates || !autoPlayer) return;
    const CurrentGameState& game = gameStates->GameState();
    const size_t catalogue = static_cast<size_t>(game.currentDesk);
    const size_t deal = static_cast<size_t>(game.currentDeskIndex);
    std::string error = "no such catalogue";
    const std::optional<GamePlayLvData> line =
        catalogue < _gamePlayLvDatas.size() ? _gamePlayLvDatas[catalogue].Entry(deal, &error) : std::nullopt;
    if (!line) {
        Log::Error("No deal " + std::to_string(game.currentDeskIndex) + " in catalogue " +
                   std::to_string(game.currentDesk) + " to demonstrate: " + error);
        return;
    }
    AutoPlayFrom(GamePlayTool::MakeDeskData(line->DeskCode), line->WinMove);
}

void GameManager::AutoPlayFrom(const DeskData& desk, std::vector<MoveData> line) {
    if (!gameStates || !autoPlayer) return;
    gameStates->EndPlay();
    gameStates->GameState().deskDatahistory.clear();
    autoPlayer->isPaused = false;
    autoPlayer->Replayspeed = AutoPlayer::NormalSpeed;
    autoPlayer->ReplayFrom(desk, std::move(line));
    if (StockBtImage) StockBtImage->SetSprite(CurrentCardBack);
    if (UIManagerScript) {
        UIManagerScript->UpdateStep();
        UIManagerScript->CaculateTime(0);
        UIManagerScript->SetScoreText("Score 0");
    }
}

void GameManager::AutoComplete() {
    if (autoPlayer) autoPlayer->AutoComplete();
}

void GameManager::SetReplayPaused(bool paused) {
    if (autoPlayer) autoPlayer->isPaused = paused;
}

void GameManager::SetReplaySpeed(float seconds) {
    if (autoPlayer) autoPlayer->Replayspeed = seconds;
}

void GameManager::EndAutoPlay() {
    if (autoPlayer) autoPlayer->EndAutoPlay();
    StopAllRoutines();
    Tween::CompleteAll();
    SettleViews();
}

void GameManager::SettleViews() {
    for (std::vector<Card*>* copies : {&TempCard, &CardMoving}) {
        const std::vector<Card*> alive = std::exchange(*copies, {});
        for (Card* copy : alive) {
            Tween::Kill(&copy->Object());
            DeSpawnCard(copy);
        }
    }
    for (Card* view : cardsList) {
        view->SetImageShown(true);
        view->Object().GetTransform().SetLocalScale({1, 1, 1});
    }
    if (GhostCard && DragHolder) GhostCard->SetParent(DragHolder);
}
