#pragma once
// What the hint button offers the player.
//
// The answer is a list of moves:
//   one or more moves   the useful moves of the table, in findAllMove order
//   empty               no table move, but turning the stock brings up a playable card
//   one NoMove() entry  nothing useful is left (from = to = ID 0, status 3, LocationCode 12, index 0)

#include <vector>

#include "model/DeskData.h"
#include "model/MoveData.h"

class HintSearch {
public:
    static std::vector<MoveData> GetHint(const DeskData& desk, bool drawOne);

    static MoveData NoMove() {
        CardData none(0, cardStatus::inFoundation, Location::Stock, 0);
        return {none, none};
    }
    static bool IsNoMove(const std::vector<MoveData>& hint) {
        return !hint.empty() && hint[0].to.LocationCode == Location::Stock;
    }

private:
    // The cards that could come up as the waste top, in probing order.
    static std::vector<CardRef> Probes(const DeskData& desk, bool drawOne);
};
