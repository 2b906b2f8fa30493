#pragma once
// The deal solver's desk: a small flat value that copies with one memcpy and
// lists, applies and turns exactly as the rules model does on a DeskData
// (GamePlayTool::findAllMove, ApplyMove and RollStock), for desks that keep
// the desk invariants. Statuses are not stored: in a pile the cards below
// down(p) are face down, the last card is the uncovered top and the others
// lie face up under it.
//
// Sections: conversion, move listing, changing the desk.

#include <array>
#include <cstdint>

#include "model/DeskData.h"
#include "model/CompactMove.h"

class CompactDesk {
public:
    static constexpr int PileCapacity = 20;  // 6 face-down cards under a king-to-ace run is the most
    static constexpr int MaxMoves = 192;     // at most 3 moves per card, and 6 per king

    // --- Conversion ---
    // False when the desk breaks the invariants this form relies on.
    static bool FromDesk(const DeskData& desk, CompactDesk& out);
    DeskData ToDesk() const;

    // --- Move listing ---
    // The moves of findAllMove, in its order, written to out (MaxMoves entries); returns their count.
    int ListMoves(CompactMove* out) const;
    // Only the moves of the waste's top card (the tail of ListMoves).
    int ListWasteMoves(CompactMove* out) const { return wasteLen_ > 0 ? EmitCard(-1, wasteLen_ - 1, true, out) : 0; }

    // --- Changing the desk ---
    // Applies a move that ListMoves listed.
    void Apply(const CompactMove& move);
    // Turns the stock one or three cards, or recycles the waste when the stock is empty.
    void Roll(bool drawOne);

    bool IsDone() const { return foundationCards_ == 52; }
    bool StockAndWasteEmpty() const { return wasteLen_ == 0 && stockHead_ == stockLen_; }

private:
    int EmitCard(int pile, int index, bool fromWaste, CompactMove* out) const;
    bool HasMoveAsTop(int pile, int index) const;
    bool Useful(int pile, int index) const;
    int FirstEmptyFoundation() const;
    bool NextOnFoundation(int id, int& foundation) const;
    int PileWithTop(int id) const;

    std::int8_t piles_[7][PileCapacity];
    std::uint8_t pileLen_[7];
    std::uint8_t down_[7];
    std::int8_t cardPile_[52];       // the pile holding each card, -1 elsewhere
    std::uint8_t foundationLen_[4];
    std::int8_t suitFoundation_[4];  // the foundation that holds each suit, -1 before its ace
    std::int8_t waste_[52];
    std::int8_t stock_[52];          // stock_[stockHead_] is the next card to turn up
    std::uint8_t wasteLen_;
    std::uint8_t stockHead_;
    std::uint8_t stockLen_;
    std::uint8_t foundationCards_;
};
