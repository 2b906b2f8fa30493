#include "table/GameManager.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/LaterFrame.h"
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

void GameManager::Bind(TableSession& session, TableScreens& screens) {
    gameStates = &session;
    UIManagerScript = &screens;
    rules_ = std::make_unique<SessionRules>(session);
    gamePlayTool.context = rules_.get();
}

void GameManager::ApplyAspect(float aspect) {
    const TableSteps steps = TableSteps::ForAspect(aspect);
    UnshowPaddingtop = steps.UnshowPaddingtop;
    ShowPaddingtop = steps.ShowPaddingtop;
    tableScale_ = steps.scale;
    for (SceneObject* root : {gameplayTranform, cinematicTranform})
        if (root) root->GetTransform().SetLocalScale({steps.scale, steps.scale, steps.scale});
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
        gameStates->Player().setting.Draw1 = UIManagerScript->IsDraw1Pick();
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
// (empty) or nothing (block). A recycle changes nothing when every waste card
// would come back in the same turn; Vegas allows no recycle in draw one and
// two in draw three.
void GameManager::ApplyStockImage() {
    if (!StockBtImage) return;
    if (Stock.empty()) {
        const bool drawOne = IsDrawOne();
        bool blocked = drawOne ? Waste.size() < 2 : Waste.size() <= 3;
        if (IsVegas()) blocked = blocked || drawOne || (gameStates && gameStates->GameState().RerollCount > 1);
        StockBtImage->SetSprite(blocked ? blockStockImage : emptyStockImage);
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
