#pragma once
// Automatic play on the table: auto-complete plays a won desk out to the
// foundations, scoring as usual; the demonstration replays a catalogue
// entry's winning line at a chosen speed, without scoring or snapshots. Both
// drive the table controller as the player would (stock presses, flown card
// moves) and rebuild the table from the desk after every step.
//
// The rules half (moves, stock turns, the off-screen desk runtimeDeskdata)
// is the table's GamePlayTool; this component is its routine half.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "model/DeskData.h"
#include "model/GamePlayLvData.h"
#include "model/MoveData.h"

class GameManager;

class AutoPlayer : public Component {
public:
    static constexpr float NormalSpeed = 0.5f;       // seconds per demonstration step
    static constexpr float AutoCompleteSpeed = 0.15f;
    static constexpr double StockPause = 0.1;        // after an auto-complete stock press
    static constexpr double ReplayStockPause = 0.2;  // after a demonstration stock press

    bool isPaused = false;
    float Replayspeed = NormalSpeed;
    // The demonstration's starting desk, one JSON line: data folder + "/tmp.data".
    std::string TempFilePath;
    std::vector<MoveData> ReplayMoveData;
    GameManager* gameManager = nullptr;

    void Awake() override;

    // Plays the won desk out; the input stays blocked to the end.
    void AutoComplete();
    // Deals the entry's code and replays its winning line on the table.
    void Replay(const GamePlayLvData& data);
    // Lays out a desk and plays a winning line from it (the exact solver's).
    void ReplayFrom(const DeskData& desk, std::vector<MoveData> line);
    // Stops every routine of the object and completes all running tweens.
    void EndAutoPlay();

private:
    Routine AutoCompleteRoutine();
    Routine ReplayRoutine();
    Routine ReplayStockTurn();
    Routine ReplayMove(const MoveData& move);
    // The desk read back from TempFilePath, or the dealt one when it cannot be read.
    DeskData StartingDesk() const;

    DeskData dealt_;

    RoutineHandle replayRoutine_;
};
