#pragma once
// One pile or foundation: its card records, bottom first.
// Copying is deep (new records); sharing happens only through DeskData::_copy.

#include <vector>

#include "model/CardData.h"

struct CardDataList {
    std::vector<CardRef> _list;

    CardDataList() = default;
    CardDataList(const CardDataList& other);
    CardDataList& operator=(const CardDataList& other);
    CardDataList(CardDataList&&) noexcept = default;
    CardDataList& operator=(CardDataList&&) noexcept = default;

    void Makenew() { _list = {}; }

    template <class V> void Fields(V& v) { v("_list", _list); }
};

// A new list holding a new copy of every card record of source.
std::vector<CardRef> DeepCopyCards(const std::vector<CardRef>& source);
