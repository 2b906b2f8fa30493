/*
 * Plays the table without the player in two ways, each a routine that waits between steps.
 * Auto-complete chooses moves on the table's current desk until it is done or nothing is left; the
 * demonstration follows a given line on the rules' runtimeDeskdata, starting from a desk written
 * to a file and read back. Both reload the views from the desk after a card move, so what is shown
 * follows the data. EndAutoPlay stops either one.
 */
#include "table/AutoPlayer.h"

#include <algorithm>

#include "base/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFile.h"
#include "engine/core/Tween.h"
#include "model/GamePlayTool.h"
#include "runtime/LaterFrame.h"
#include "table/AnimationManager.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

// Sections: auto-complete, the demonstration, stopping.

void AutoPlayer::Awake() {
    if (!gameManager) gameManager = GetComponent<GameManager>();
}

// --- Auto-complete -------------------------------------------------------------------------------
// Foundation moves first, otherwise the first listed move; with no move the
// stock is pressed (a counted, undoable press). Card moves take no snapshot.

void AutoPlayer::AutoComplete() {
    GameManager& table = *gameManager;
    if (!table.Session()) return;
    table.SetAutoComplete(true);
    CurrentGameState& game = table.Session()->GameState();
    game.isAutoPlay = false;
    game.isPlaying = true;
    table.Session()->SetPause(false);
    StartRoutine(AutoCompleteRoutine());
}

// Each pass makes one step, a stock press or a card move, with the moves found afresh from the
// desk. A win is noticed at the top of the next pass, so the last card has moved and the views are
// reloaded before EndPlay runs.
Routine AutoPlayer::AutoCompleteRoutine() {
    GameManager& table = *gameManager;
    TableScreens* screens = table.Screens();
    if (screens) screens->SetInputBlocked(true);
    CurrentGameState& game = table.Session()->GameState();
    while (true) {
        if (game.isDone) {
            table.Session()->EndPlay();
            table.SetAutoComplete(false);
            co_return;
        }
        const std::vector<MoveData> moves = GamePlayTool::findAllMove(table.CurrentDesk());
        if (moves.empty()) {
            if (table.NextStockPress() == StockPress::Blocked) {
                // Nothing left to play or turn: the desk was not won after all.
                Log::Warning("Auto-complete stopped: no move left");
                table.SetAutoComplete(false);
                if (screens) screens->SetInputBlocked(false);
                co_return;
            }
            table.StockButtonClick();
            co_await Seconds(StockPause);
            continue;
        }
        table.Session()->Move();
        auto toFoundation = [](const MoveData& m) { return Location::IsFoundation(m.to.LocationCode); };
        const auto found = std::find_if(moves.begin(), moves.end(), toFoundation);
        const MoveData move = found != moves.end() ? *found : moves.front();
        co_await table.MoveCardNoAnimation(move.from, move.to, AutoCompleteSpeed, true);
        if (screens) screens->PlayFoundation();
        // The burst is picked by ID modulo 4: card 14 gives index 2. The position is read after
        // the awaited move, not from where the card started.
        if (Location::IsFoundation(move.to.LocationCode) && table.Parts().animationManagerScript)
            table.Parts().animationManagerScript->ShowFoundationParticle(
                move.from.ID % 4, table.Views().cardsList[static_cast<size_t>(move.from.ID)]->Object().GetTransform().Position());
        table.RecordMove(move);
        // The desk has to change before the next pass, or the search would find the same move
        // again.
        table.MoveDeskData(move.from, move.to);
        table.LoadLvFormDeskData(table.CurrentDesk());
        table.UpdateStockImage();
        if (GamePlayTool::CheckisDone(table.CurrentDesk())) game.isDone = true;
    }
}

// --- The demonstration ------------------------------------------------------------------------------
// The dealt desk goes through TempFilePath, so the off-screen desk starts as a
// copy of it that shares nothing with the table's.

void AutoPlayer::Replay(const GamePlayLvData& data) { ReplayFrom(GamePlayTool::MakeDeskData(data.DeskCode), data.WinMove); }

// dealt_ is kept as well as the file, so StartingDesk has something to fall back on. A
// demonstration already running is stopped before the new one starts, since both would drive the
// same desk.
void AutoPlayer::ReplayFrom(const DeskData& desk, std::vector<MoveData> line) {
    if (TempFilePath.empty()) TempFilePath = Paths::DataFolder() + "/tmp.data";
    dealt_ = desk;
    if (!WriteTextFileAtomically(TempFilePath, ToJsonLine(dealt_) + "\n"))
        Log::Warning("Could not write the demonstration desk to " + TempFilePath);
    ReplayMoveData = std::move(line);
    StopRoutine(replayRoutine_);
    replayRoutine_ = StartRoutine(ReplayRoutine());
}

// Reads the first line only, or the whole text if it has no newline. A file that is unreadable,
// empty, unparsable or without the desk's shape gives dealt_, not a half-filled desk.
DeskData AutoPlayer::StartingDesk() const {
    DeskData desk;
    const auto text = ReadTextFile(TempFilePath);
    const std::string line = text ? text->substr(0, text->find('\n')) : std::string();
    if (line.empty() || !FromJsonLine(line, desk) || !desk.HasShape()) return dealt_;
    return desk;
}

Routine AutoPlayer::ReplayRoutine() {
    GameManager& table = *gameManager;
    table.Rules().runtimeDeskdata = StartingDesk();
    table.LoadLvFormDeskData(table.Rules().runtimeDeskdata);
    table.UpdateStockImage();
    co_await LaterFrame();
    for (size_t i = 0; i < ReplayMoveData.size(); ++i) {
        // Copied into this routine's frame, so the reference ReplayMove takes stays valid across
        // its waits.
        const MoveData move = ReplayMoveData[i];
        if (move.IsStockTurn()) co_await ReplayStockTurn();
        else co_await ReplayMove(move);
        // A pause is looked at between steps only: the step under way finishes, then the routine
        // waits here.
        auto playing = [this] { return !isPaused; };
        co_await Until(playing);
    }
    table.SetAutoComplete(false);
}

// The press comes first; after a pause the rules' desk is rolled and the views are loaded from it.
// The stock image follows after a second pause.
Routine AutoPlayer::ReplayStockTurn() {
    GameManager& table = *gameManager;
    table.StockButtonClick();
    co_await Seconds(ReplayStockPause);
    table.Rules().Roll();
    table.LoadLvFormDeskData(table.Rules().runtimeDeskdata);
    co_await Seconds(Replayspeed);
    table.UpdateStockImage();
}

// The rules' desk changes before the card flies, the reverse of auto-complete; the views catch up
// when it is loaded after the flight.
Routine AutoPlayer::ReplayMove(const MoveData& move) {
    GameManager& table = *gameManager;
    table.Rules().Move(move.from, move.to);
    co_await table.MoveCardNoAnimation(move.from, move.to, Replayspeed, false);
    table.LoadLvFormDeskData(table.Rules().runtimeDeskdata);
}

// --- Stopping -------------------------------------------------------------------------------------------

void AutoPlayer::EndAutoPlay() {
    // Routines are stopped first, so finishing the running tweens cannot send one on to its next
    // step.
    StopAllRoutines();
    Tween::CompleteAll();
}
