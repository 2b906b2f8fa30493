#pragma once
// The table controller: owns the current desk, the 52 card views and the
// slots of the table, and keeps the two in step. The desk record is the
// truth; the views are rebuilt from it after every logical change
// (LoadLvFormDeskData), and after a drag the desk is rebuilt from the views
// (UpdateCurrentDeskData).
//
// The current desk. CurrentDeskData points at the desk on the table. It
// starts as the controller's own desk (a fresh one after generateCardInstance);
// ShareDeskWith(record) hands that desk to the session's game record and
// points CurrentDeskData at the record from then on, so the game record's
// deskData and the table's desk are one object. The record must stay where it
// is (the session keeps its CurrentGameState for the app's lifetime).
//
// Sections (GameManager.cpp): lifecycle and wiring, card views and sprites,
// new deal, stock image, demonstration. (GameManagerDesk.cpp): showing a desk,
// rebuilding the desk from the views, applying a move. (GameManagerPlay.cpp):
// scoring, end checks, hints, temporary copies, waste fan measurement.
// (GameManagerMoves.cpp): undo snapshots, drop bookkeeping, flown moves.
// (GameManagerUndo.cpp): undo and its animations. (GameManagerStock.cpp):
// stock presses, turns, recycles and the waste fan.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Vector3.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "model/DeskData.h"
#include "model/DeskDatahistory.h"
#include "model/CompactCatalogue.h"
#include "model/GamePlayTool.h"
#include "model/MoveData.h"
#include "model/StockRules.h"
#include "runtime/MonoSingleton.h"
#include "runtime/PoolIdentifier.h"
#include "table/CardList.h"
#include "table/TableSteps.h"

class AnimationManager;
class AutoPlayer;
class Button;
class Card;
class HandMode;
class Image;
class SceneObject;
class SessionRules;
class TableScreens;
class TableSession;
class TvnPrefabPool;

class GameManager : public MonoSingleton<GameManager> {
public:
    static constexpr int CardCount = 52;
    static constexpr const char* CardPoolName = "CardPrefab";
    static constexpr const char* ScorePoolName = "ScoreFx";

    // --- Scene references (set by the table builder; all live in the table's scene)
    TvnPrefabPool* GamePlayPrefabPool = nullptr;  // pools "CardPrefab" and "ScoreFx"
    Template cardPrefab;                          // template of a card view
    std::vector<Card*> cardsList;                 // the 52 views, index = card ID
    Image* StockBtImage = nullptr;
    Button* StockButton = nullptr;
    SpritePtr CurrentCardBack;
    SpritePtr emptyStockImage, blockStockImage;
    std::vector<SceneObject*> PilesLayout;        // 7 pile slots
    std::vector<CardList> PileList;               // views of each pile, bottom first
    std::vector<SceneObject*> FoundationsLayout;  // 4 foundation slots
    std::vector<CardList> FoundationsList;
    SceneObject* WasteLayout = nullptr;           // the fan hangs from it
    std::vector<Card*> Waste;                     // oldest first
    SceneObject* WasteHolder = nullptr;           // older, unfanned waste views
    SceneObject* StocksHolder = nullptr;
    std::vector<Card*> Stock;                     // next to turn first
    bool isRefillStock = false;
    SceneObject* GamePlayCanvas = nullptr;
    SceneObject* DragHolder = nullptr;
    Image* CardShadow = nullptr;                  // drag shadow, under the dragged card
    SceneObject* CardShadowGo = nullptr;
    bool doneMove = false;
    std::vector<CompactCatalogue> _gamePlayLvDatas = std::vector<CompactCatalogue>(2);  // 0 draw one, 1 draw three
    DeskData* CurrentDeskData = &ownDesk_;
    SceneObject* LoadHolder = nullptr;
    SceneObject* GhostCard = nullptr;
    std::vector<Vector3> wastePos;                // world places of the three fan cards
    std::vector<Card*> fakecard;
    SceneObject* fakecardHolder = nullptr;
    GamePlayTool gamePlayTool;
    TableScreens* UIManagerScript = nullptr;
    TableSession* gameStates = nullptr;
    AnimationManager* animationManagerScript = nullptr;
    bool isAutoComplete = false;
    std::vector<Card*> TempCard;
    SceneObject* gameplayTranform = nullptr;
    SceneObject* cinematicTranform = nullptr;
    std::int32_t UnshowPaddingtop = 60;
    std::int32_t ShowPaddingtop = 120;
    std::vector<Card*> CardMoving;
    AutoPlayer* autoPlayer = nullptr;             // auto-complete and the demonstration
    HandMode* handMode = nullptr;                 // order of the top row (left- or right-handed)

    GameManager();
    ~GameManager() override;

    // --- Lifecycle and wiring
    void Awake() override;
    void Bind(TableSession& session);
    // The screens the table and its animations report to; bound once they are built.
    void BindScreens(TableScreens& screens);
    // Sets the full steps from a screen aspect (width / height); the pile
    // cards take the new steps at once.
    void ApplyAspect(float aspect);
    TableSteps Steps() const { return {UnshowPaddingtop, ShowPaddingtop}; }
    void ShareDeskWith(DeskData& record);

    // --- Card views and sprites
    void generateCardInstance();
    // Card faces by ID (52 sprites) and the card back, for the views made now
    // and later; the views and the stock button follow at once.
    void SetCardFaces(const std::vector<SpritePtr>& faces);
    void SetCardBack(SpritePtr back);

    // --- Games and desks
    void LoadNewLV(const DeskData& deskData, bool isReplay);
    void LoadLvFormDeskData(const DeskData& deskData);
    void UpdateCurrentDeskData();
    void MoveDeskData(const CardData& from, const CardData& to);
    // Where a card moved to location `to` will lie (world position), known a frame later for a pile.
    Routine LandingPosition(int to, Vector3* position);

    // --- Scoring, end checks, hints
    void Score(int FromLocationCode, int ToLocationCode, bool isOpenCardScore, int cardID);
    void WinCheck(int from, int to);
    std::vector<MoveData> GetHint() const;

    // --- Stock button sprite
    // Sets the sprite one frame later (after the move that asked has settled).
    void UpdateStockImage();
    // The rule of the stock sprite, applied now.
    void ApplyStockImage();
    // "back", "empty" or "block": which sprite the stock button shows ("" for none).
    std::string StockImageName() const;

    // --- Temporary copies for animations (from the pool "CardPrefab")
    Card* SpawnCard(Card* card, bool RemoveChild, bool isStockBt, SceneObject* parent, Vector3 position,
                    int cardLayoutState);
    void DeSpawnCard(Card* copy);
    std::optional<PoolIdentifier> CardPool() const;
    std::optional<PoolIdentifier> ScorePool() const;

    // --- Moves, history and undo
    // Counts a move and pushes an undo snapshot (none during the demonstration);
    // at most CurrentGameState::MaxHistory are kept.
    void StoreDeskHistory(int cardid, int parentID, cardStatus parentStatus, Vector3 lastPos);
    // Adds a player's move or stock turn to the game's line (not the demonstration's).
    void RecordMove(const MoveData& move);
    // Bookkeeping after a drop (the view is already re-parented): view lists,
    // desk, score, end checks. TolocationCode 11 renumbers stock and waste.
    void StoreMove(Card* card, int TolocationCode);
    // Tap move: changes the desk, rebuilds the table and flies a copy over the jump.
    RoutineHandle MoveCard(const CardData& from, const CardData& to, float moveSpeed);
    // Flies the real view to its landing place; doneMove on arrival. The caller changes the desk.
    RoutineHandle MoveCardNoAnimation(const CardData& from, const CardData& to, float moveSpeed,
                                      bool isCaculateScore);
    // Restores the last snapshot with an animation; "CardError" when there is none.
    void Undo();

    // --- Stock and waste
    // The stock button's press: turns one or three cards, or recycles the waste.
    void StockButtonClick();
    // What a press on the stock would do now.
    StockPress NextStockPress() const;
    // Re-forms the fan after the waste top left: after a drop (false) or a tap (true).
    void RefillWaste(bool isautomove);

    // --- Auto-complete and demonstration (the routines live in autoPlayer)
    void AutoComplete();
    void AutoPlay();
    // Ends the game and demonstrates a winning line from a desk.
    void AutoPlayFrom(const DeskData& desk, std::vector<MoveData> line);
    // Ends the demonstration on autoPlayer and on the table: stops every
    // routine of both, completes running tweens, settles the views.
    void EndAutoPlay();
    void SetReplayPaused(bool paused);
    // Seconds per demonstration step.
    void SetReplaySpeed(float seconds);

    // Measures wastePos: routine started after the views exist and on a hand-mode change.
    void GetWastePos();
    // Turns a card face up at the end of the frame, through the animation manager.
    void StartFlip(Card* card);

private:
    Routine FlipRoutine(Card* card);
    Routine MoveCardRoutine(CardData from, CardData to, float moveSpeed);
    Routine MoveCardNoAnimationRoutine(CardData from, CardData to, float moveSpeed, bool isCaculateScore);
    void onMoveCardComplete(Card* copy, Card* card, CardData from, CardData to);
    void CancelStaleCopies(Card* card);
    void RenumberStockAndWaste();
    Routine UndoRoutine();
    Routine UndoCardMove(const DeskDatahistory& H);
    Routine UndoRecycle(const DeskDatahistory& H);
    Routine UndoTurn(const DeskDatahistory& H);
    void RollAnimation();
    void Recycle();
    Routine OneCardRollAnimation(Card* card, Vector3 fromPos, bool removeChid, bool flip);
    Routine ThreeCardRollAnimation(std::vector<Vector3> oldWastePos, std::vector<Card*> oldWaste,
                                   std::vector<Card*> newWaste);
    void TurnUp(Card* card);
    void HangFan(size_t begin, size_t end);
    Routine RefillAnimation(std::vector<Card*> fan, std::vector<Card*> copies);
    Routine RefillStock();
    // A pooled copy on the animation overlay, listed in TempCard until ReleaseTemp.
    Card* FlyingCopy(Card* card, bool removeChild, Vector3 position);
    void ReleaseTemp(Card* copy);
    // Ends every copy in flight and shows every view whole again.
    void SettleViews();
    Routine StockImageRoutine();
    Routine WastePosRoutine();
    void ResetViewForRebuild(Card* view);
    void LayOutStock();
    void LayOutPiles();
    void LayOutWaste();
    void LayOutFoundations();
    Card* ViewOf(const CardData& record) const;
    Card* SpawnOne(SceneObject* parent, Vector3 position);
    bool IsVegas() const;
    bool IsDrawOne() const;

    DeskData ownDesk_;
    std::vector<SpritePtr> cardFaces_;
    std::unique_ptr<SessionRules> rules_;
};
