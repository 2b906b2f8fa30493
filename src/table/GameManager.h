#pragma once
// The table controller: the facade of the table. The current desk and its
// undo history are its DeskController's; the 52 card views and the slots of
// the table are its own, and it keeps the two in step. The desk record is the
// truth: every move, drop, stock turn and recycle changes it through the
// controller first; the views are then rebuilt from it (LoadLvFormDeskData)
// or, where they already hang in their new places, take its lists and
// records (FollowDesk). The desk is fresh after generateCardInstance;
// ShareDeskWith(record) makes the session's game record and the table's desk
// one object (DeskController::ShareWith).
//
// Sections (GameManager.cpp): lifecycle and wiring, card views and sprites,
// new deal, stock image, demonstration. (GameManagerDesk.cpp): showing a desk,
// the views following the desk, the desk the views show, applying a move. (GameManagerPlay.cpp):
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
#include "engine/render/Sprite.h"
#include "model/CompactCatalogue.h"
#include "model/DeskData.h"
#include "model/DeskDatahistory.h"
#include "model/GamePlayTool.h"
#include "model/MoveData.h"
#include "model/StockRules.h"
#include "runtime/MonoSingleton.h"
#include "runtime/PoolIdentifier.h"
#include "table/DeskController.h"
#include "table/TableParts.h"
#include "table/TableSteps.h"
#include "table/TableViews.h"

class Card;
class SessionRules;
class TableScreens;
class TableSession;

class GameManager : public MonoSingleton<GameManager> {
public:
    static constexpr int CardCount = 52;
    static constexpr const char* CardPoolName = "CardPrefab";
    static constexpr const char* ScorePoolName = "ScoreFx";

    GameManager();
    ~GameManager() override;

    // --- Lifecycle and wiring
    void Awake() override;
    // The scene objects the builder made; the table works on them from now on.
    void Wire(TableParts parts);
    void Bind(TableSession& session);
    // The screens the table and its animations report to; bound once they are built.
    void BindScreens(TableScreens& screens);
    // Sets the full steps from a screen aspect (width / height); the pile
    // cards take the new steps at once.
    void ApplyAspect(float aspect);
    TableSteps Steps() const { return steps_; }
    void ShareDeskWith(DeskData& record);

    // --- What the table holds, for reading
    const TableParts& Parts() const { return parts_; }
    const TableViews& Views() const { return views_; }
    // The view of card id, or null.
    Card* View(int id) const;
    const DeskData& CurrentDesk() const { return desk_.Desk(); }
    const SpritePtr& CardBack() const { return CurrentCardBack; }
    TableSession* Session() const { return gameStates; }
    TableScreens* Screens() const { return UIManagerScript; }
    // The rules over the running game, and the demonstration's off-screen desk.
    GamePlayTool& Rules() { return gamePlayTool; }
    // The two deal catalogues (0 draw one, 1 draw three); the loader fills
    // them, the modes and the demonstration read them.
    const std::vector<CompactCatalogue>& Catalogues() const { return _gamePlayLvDatas; }
    CompactCatalogue& Catalogue(size_t index);
    // Auto-complete is running: no flips on turn-overs, the input stays blocked.
    bool IsAutoComplete() const { return isAutoComplete; }
    void SetAutoComplete(bool running) { isAutoComplete = running; }

    // --- Card views and sprites
    void generateCardInstance();
    // Card faces by ID (52 sprites) and the card back, for the views made now
    // and later; the views and the stock button follow at once.
    void SetCardFaces(const std::vector<SpritePtr>& faces);
    void SetCardBack(SpritePtr back);

    // --- Games and desks
    void LoadNewLV(const DeskData& deskData, bool isReplay);
    void LoadLvFormDeskData(const DeskData& deskData);
    // The desk as the view lists and the views' own records show it: the
    // current desk whenever the views follow it.
    DeskData ViewsDesk() const;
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
    // After a drop the drop rules accepted (the view is already re-parented):
    // the desk takes the move, the views follow, then score and end checks.
    void StoreMove(const MoveData& move);
    // Tap move: changes the desk, rebuilds the table and flies a copy over the jump.
    RoutineHandle MoveCard(const CardData& from, const CardData& to, float moveSpeed);
    // Flies the real view to its landing place and ends when it is there
    // (scoring the move on arrival when asked). The caller changes the desk.
    Routine MoveCardNoAnimation(CardData from, CardData to, float moveSpeed, bool isCaculateScore);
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
    void onMoveCardComplete(Card* copy, Card* card, CardData from, CardData to);
    void CancelStaleCopies(Card* card);
    void FollowDesk();
    void TurnOverOnDrop(int cardID);
    Routine UndoRoutine();
    Routine UndoCardMove(const DeskDatahistory& H);
    Routine UndoRecycle(const DeskDatahistory& H);
    Routine UndoTurn(const DeskDatahistory& H);
    void RollAnimation(const std::vector<int>& turned);
    void Recycle(const std::vector<int>& stock);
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
    Card* SpawnOne(SceneObject* parent, Vector3 position);
    bool IsVegas() const;
    bool IsDrawOne() const;

    TableParts parts_;
    TableViews views_;
    SpritePtr CurrentCardBack;
    std::vector<SpritePtr> cardFaces_;
    bool isRefillStock = false;                   // the recycle animation is running
    std::vector<CompactCatalogue> _gamePlayLvDatas = std::vector<CompactCatalogue>(2);
    DeskController desk_;
    GamePlayTool gamePlayTool;
    std::unique_ptr<SessionRules> rules_;
    TableSession* gameStates = nullptr;
    TableScreens* UIManagerScript = nullptr;
    bool isAutoComplete = false;
    TableSteps steps_;
};
