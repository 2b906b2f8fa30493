#pragma once
// The whole table: 7 tableau piles, the waste, 4 foundations and the stock.
//
// Ownership is shared on purpose. The copy constructor and copy assignment
// are deep (undo snapshots, demonstration copies); _copy is shallow: the outer
// lists are new but hold the very same pile lists and card records, so a card
// changed through one desk is changed in the other (the table relies on it).

#include <memory>
#include <vector>

#include "model/CardDataList.h"

using PileRef = std::shared_ptr<CardDataList>;

struct DeskData {
    static constexpr int PileCount = 7;
    static constexpr int FoundationCount = 4;

    std::vector<PileRef> Piles;
    std::vector<CardRef> Waste;
    std::vector<PileRef> Foundations;
    std::vector<CardRef> Stock;

    DeskData() = default;
    DeskData(const DeskData& other);
    DeskData& operator=(const DeskData& other);
    DeskData(DeskData&&) noexcept = default;
    DeskData& operator=(DeskData&&) noexcept = default;

    // Replaces all four lists: 7 empty piles, 4 empty foundations, empty waste and stock.
    void Makenew();
    // Shallow copy: new outer lists holding other's pile lists and card records.
    void _copy(const DeskData& other);

    // The list named by a location code, or nullptr when the desk has no such list.
    std::vector<CardRef>* ListAt(int locationCode);
    const std::vector<CardRef>* ListAt(int locationCode) const;
    // The card at (locationCode, index), or nullptr when there is none.
    CardData* CardAt(int locationCode, int index) const;
    // The record of card id wherever it lies, or nullptr when the desk has none.
    const CardData* Find(int id) const;
    // True when the desk has its 7 piles and 4 foundations and no empty slot.
    bool HasShape() const;
    int CardCount() const;

    template <class V> void Fields(V& v) {
        v("Piles", Piles);
        v("Waste", Waste);
        v("Foundations", Foundations);
        v("Stock", Stock);
    }
};
