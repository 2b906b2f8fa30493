#pragma once
// One move: from is a copy of the moving card's record before the move; to
// carries the card's ID and status with the destination location code and the
// destination index (the destination list's size before the move). When a run
// moves, from names its lowest card.
//
// In a catalogue's winning line a stock turn is written as from = to =
// {ID 0, status 3, LocationCode 11, index 0}; a reader tells it by
// to.LocationCode == 11 alone.

#include "model/CardData.h"

struct MoveData {
    CardData from;
    CardData to;

    MoveData() = default;
    MoveData(const CardData& f, const CardData& t) : from(f), to(t) {}

    static MoveData StockTurn() {
        CardData turn(0, cardStatus::inFoundation, Location::Waste, 0);
        return {turn, turn};
    }
    bool IsStockTurn() const { return to.LocationCode == Location::Waste; }

    friend bool operator==(const MoveData&, const MoveData&) = default;

    template <class V> void Fields(V& v) {
        v("from", from);
        v("to", to);
    }
};
