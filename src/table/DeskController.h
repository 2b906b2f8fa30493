#pragma once
// The desk on the table and its undo history, behind commands that change the
// desk and report what happened; the table's views and animations follow the
// reports.
//
// The desk starts as the controller's own (Restart). ShareWith(record) hands
// it to the session's game record and uses the record's desk from then on, so
// the saved game and the table are one object; the record must stay where it
// is (the session keeps its CurrentGameState for the app's lifetime). The undo
// snapshots live in that record too (deskDatahistory), at most
// CurrentGameState::MaxHistory of them.

#include <vector>

#include "base/Vector3.h"
#include "model/CurrentGameState.h"
#include "model/DeskData.h"
#include "model/MoveData.h"
#include "model/StockRules.h"

class DeskController {
public:
    // What a move did to the desk.
    struct Moved {
        bool applied = false;  // false: the rules could not apply it, nothing changed
        int turnedOver = -1;   // the face-down pile card it uncovered, now face up, else -1
    };
    // What a press on the stock did to the desk.
    struct Pressed {
        // A turn: the cards now face up on the waste, in turn order. A
        // recycle: the whole stock, which is the old waste in its order.
        std::vector<int> cards;
        int points = 0;  // a recycle's cost, for the score
    };

    const DeskData& Desk() const { return *desk_; }

    // A fresh, empty desk of the controller's own.
    void Restart();
    void ShareWith(DeskData& record);
    // The desk becomes a shallow copy of `desk`: from now on they share card records.
    void Deal(const DeskData& desk) { desk_->_copy(desk); }
    Moved Move(const CardData& from, const CardData& to);
    // A dragged card let go where the drop rules take it (GamePlayTool::findMoveDrop).
    Moved Drop(const MoveData& move);

    // --- Stock
    // What a press on the stock does now, after `recycles` recycles of this game.
    StockPress NextPress(int recycles, bool drawOne, bool vegas) const;
    // Turns one card (draw one) or up to three onto the waste.
    Pressed Turn(bool drawOne);
    // The waste goes back into the stock; the game's recycle count and the
    // cost follow StockRules.
    Pressed Recycle(CurrentGameState& game, bool drawOne, bool vegas);

    // --- Undo history
    // Stores the desk as it is now, with the game's score and recycle count and
    // what the player's action is about to change.
    void Snapshot(CurrentGameState& game, int cardid, int parentID, cardStatus parentStatus, Vector3 lastPos) const;
    // Takes back the last action's score and recycle count (outside Vegas every
    // stored snapshot first loses UndoCost) and returns the snapshot to go back
    // to; null when there is none. The snapshot stays until Forget.
    const DeskDatahistory* Undo(CurrentGameState& game, bool vegas) const;
    // Drops the last snapshot and the last move of the game's line, once the table shows it.
    void Forget(CurrentGameState& game) const;

    static constexpr int UndoCost = 2;

private:
    DeskData own_;
    DeskData* desk_ = &own_;
};
