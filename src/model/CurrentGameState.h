#pragma once
// The game in progress, kept in currentGameState.data, with its undo history.

#include <cstdint>
#include <vector>

#include "model/DeskData.h"
#include "model/DeskDatahistory.h"
#include "model/MoveData.h"

enum class gamesModeState : int { Random = 0, Winning = 1, Daily = 2, Vegas = 3 };

struct CurrentGameState {
    static constexpr int MaxHistory = 300;

    float PlayTime = 0;  // seconds played in this game
    int Step = 0;        // moves counted
    int Score = 0;
    int RerollCount = 0;  // stock recycles
    bool isWin = false;   // nothing hidden: auto-complete offered
    bool isDone = false;  // all cards on the foundations
    DeskData deskData;
    bool isPlaying = false;  // begun (first action made) and not ended
    gamesModeState ModeStates = gamesModeState::Random;
    std::int64_t DayPlaying = 0;  // the daily deal's day as a UTC file time
    int currentDeskIndex = 0;     // deal number in the catalogue
    int currentDesk = 0;          // catalogue: 0 draw one, 1 draw three
    bool isAutoPlay = false;      // the demonstration is running
    bool isReplay = false;        // the deal replays the previous one
    std::vector<DeskDatahistory> deskDatahistory;  // undo history, oldest first
    int UndoCount = 0;
    int HintCount = 0;
    // The moves and stock turns played, as the catalogue's WinMove lists
    // them; an undo takes the last one back. The leaderboard replays it.
    std::vector<MoveData> Line;

    template <class V> void Fields(V& v) {
        v("PlayTime", PlayTime);
        v("Step", Step);
        v("Score", Score);
        v("RerollCount", RerollCount);
        v("isWin", isWin);
        v("isDone", isDone);
        v("deskData", deskData);
        v("isPlaying", isPlaying);
        v("ModeStates", ModeStates);
        v("DayPlaying", DayPlaying);
        v("currentDeskIndex", currentDeskIndex);
        v("currentDesk", currentDesk);
        v("isAutoPlay", isAutoPlay);
        v("isReplay", isReplay);
        v("deskDatahistory", deskDatahistory);
        v("UndoCount", UndoCount);
        v("HintCount", HintCount);
        v("Line", Line);
    }
};
