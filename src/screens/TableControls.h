#pragma once
// The table operations the footer and the demonstration bar drive. Each is
// set by the app once the table offers it; a button whose operation is not
// set is not built, so the footer never shows a button that does nothing.

#include <functional>
#include <vector>

#include "model/MoveData.h"

struct TableControls {
    // The hint answer (moves, empty = turn the stock, or the no-useful-move marker).
    std::function<std::vector<MoveData>()> GetHint;
    std::function<void(std::vector<MoveData>)> HintAnimation;
    // Restores the last snapshot with its animation.
    std::function<void()> Undo;
    // Plays a won desk out to the foundations.
    std::function<void()> AutoComplete;
    // The how-to-win demonstration of the current deal: start, end, and its player.
    std::function<void()> AutoPlay;
    std::function<void()> EndAutoPlay;
    std::function<void()> ClearAutoComplete;
    std::function<void(bool)> SetPaused;
    std::function<void(float)> SetReplaySpeed;
    // The hint found no useful move: the game is stuck (the exact solver looks for where it slipped).
    std::function<void()> NoUsefulMove;
    // Back to the position before the losing move of the last lost game.
    std::function<void()> SeeWhereItSlipped;

    bool HasHint() const { return GetHint && HintAnimation; }
    bool HasAutoPlay() const { return AutoPlay && EndAutoPlay && ClearAutoComplete && SetPaused && SetReplaySpeed; }
};
