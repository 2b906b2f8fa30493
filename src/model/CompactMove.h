#pragma once
// One entry of a play-out line in the solver's compact form: the moving card
// with its status as it lies, where it comes from and where it goes. The card
// keeps its ID and status in the move's destination record, as MoveData's do.
// A stock turn is {ID 0, status inFoundation, from 11/0, to 11/0}.

#include <cstdint>

#include "model/MoveData.h"

struct CompactMove {
    std::int8_t id = 0;
    std::int8_t status = 0;
    std::int8_t fromLoc = 0;
    std::int8_t fromIndex = 0;
    std::int8_t toLoc = 0;
    std::int8_t toIndex = 0;

    static constexpr CompactMove StockTurn() {
        return {0, static_cast<std::int8_t>(cardStatus::inFoundation), Location::Waste, 0, Location::Waste, 0};
    }
    bool IsStockTurn() const { return toLoc == Location::Waste; }

    // The six values the loop filter compares (ID, location and index of both ends), packed.
    std::uint32_t Key() const {
        return static_cast<std::uint32_t>(id) | static_cast<std::uint32_t>(fromLoc) << 6 |
               static_cast<std::uint32_t>(fromIndex) << 10 | static_cast<std::uint32_t>(toLoc) << 16 |
               static_cast<std::uint32_t>(toIndex) << 20;
    }

    MoveData ToMoveData() const {
        auto cardStatusValue = static_cast<cardStatus>(status);
        return {CardData(id, cardStatusValue, fromLoc, fromIndex), CardData(id, cardStatusValue, toLoc, toIndex)};
    }

    friend bool operator==(const CompactMove&, const CompactMove&) = default;
};
