#pragma once
// The Klondike rules as functions over a desk, and the off-screen desk that
// the demonstration changes with Move and Roll.
//
// The order of listed moves is behaviour: a tap plays the first move of its
// card, auto-complete prefers the first foundation move, hints walk the list.
//
// Sections: dealing, move search, end tests, changing runtimeDeskdata.

#include <optional>
#include <vector>

#include "model/DeskData.h"
#include "model/DropTarget.h"
#include "model/MoveData.h"
#include "model/RulesContext.h"

class GamePlayTool {
public:
    DeskData runtimeDeskdata;
    RulesContext* context = nullptr;  // the running game; none means Random draw-one play

    // --- Dealing ---
    // Builds the starting table from a deal code: pile p gets p + 1 cards (the
    // last face up), one pile after another; the rest go to the stock in order.
    // A code shorter than 52 values deals what it has.
    static DeskData MakeDeskData(const std::vector<int>& deskCode);
    // True for a permutation of 0..51.
    static bool IsValidDeskCode(const std::vector<int>& deskCode);

    // --- Move search (none of them changes the desk) ---
    // Moves of one card, with the usefulness filters (hints, auto-complete, solver).
    static std::vector<MoveData> findMove(const CardData& from, const DeskData& desk);
    // Every legal move of one card (tap to move).
    static std::vector<MoveData> findMoveClick(const CardData& from, const DeskData& desk);
    // findMove of every face-up pile card, lowest pile and lowest card first, then the waste top.
    static std::vector<MoveData> findAllMove(const DeskData& desk);
    // The move a drag makes when from is let go on target, or none when the
    // target refuses it. Wider than the tap's list: any empty foundation takes
    // a lone ace, any empty pile but the card's own takes a king (with its
    // run), and a foundation card may go back onto a pile.
    static std::optional<MoveData> findMoveDrop(const CardData& from, const DropTarget& target, const DeskData& desk);

    // --- End tests ---
    // Won: nothing face down, and in draw three or Vegas at most one card left
    // in stock and waste. Records the win in the context when true.
    bool IsWin(const DeskData& desk, bool drawOne);
    bool CheckisWin(const DeskData& desk, bool drawOne) { return IsWin(desk, drawOne); }
    // Done: four foundations, each with 13 cards.
    static bool CheckisDone(const DeskData& desk);

    // --- Changing runtimeDeskdata ---
    // Applies a move found by from's location and index (not its ID).
    void Move(const CardData& from, const CardData& to) { ApplyMove(runtimeDeskdata, from, to); }
    // Turns the stock by the player's draw mode.
    void Roll() { RollStock(runtimeDeskdata, !context || context->IsDrawOne()); }

    // Moves a pile card with the cards on it, the waste top, or a foundation's top
    // back onto a pile; a move it cannot apply leaves the desk alone.
    static void ApplyMove(DeskData& desk, const CardData& from, const CardData& to);
    // Applies a move findMoveDrop gave: as ApplyMove, and a foundation's top
    // may also go to another foundation (only a drag takes it there).
    static void ApplyDrop(DeskData& desk, const MoveData& move);
    static void RollStock(DeskData& desk, bool drawOne);

private:
    static std::vector<MoveData> SearchMoves(const CardData& from, const DeskData& desk, bool useful);
};
