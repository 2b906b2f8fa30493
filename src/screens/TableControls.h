#pragma once
// The table operations the footer and the demonstration bar drive, handed to
// the screens by reference when they are built: the app adapts the table and
// the exact solver's advisor to it, tests record the calls. Offered() names
// the groups the table has; a button whose operation is not offered is not
// built, so the footer never shows a button that does nothing.

#include <vector>

#include "model/MoveData.h"

class TableControls {
public:
    struct Offers {
        bool hint = true;           // GetHint, HintAnimation, NoUsefulMove
        bool undo = true;
        bool autoComplete = true;
        bool demonstration = true;  // AutoPlay, EndAutoPlay, ClearAutoComplete, SetReplayPaused, SetReplaySpeed
        bool slipOffer = true;      // SeeWhereItSlipped
    };

    virtual ~TableControls() = default;

    virtual Offers Offered() const { return {}; }
    // The hint answer (moves, empty = turn the stock, or the no-useful-move marker).
    virtual std::vector<MoveData> GetHint() = 0;
    virtual void HintAnimation(std::vector<MoveData> moves) = 0;
    // The hint found no useful move: the game is stuck (the exact solver looks for where it slipped).
    virtual void NoUsefulMove() {}
    // Restores the last snapshot with its animation.
    virtual void Undo() = 0;
    // Plays a won desk out to the foundations.
    virtual void AutoComplete() = 0;
    // The how-to-win demonstration of the current deal: start, end, and its player.
    virtual void AutoPlay() = 0;
    virtual void EndAutoPlay() = 0;
    virtual void ClearAutoComplete() = 0;
    virtual void SetReplayPaused(bool paused) = 0;
    virtual void SetReplaySpeed(float seconds) = 0;
    // Back to the position before the losing move of the last lost game.
    virtual void SeeWhereItSlipped() {}
};
