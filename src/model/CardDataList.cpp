/*
 * Copies card lists record by record, so changing a copied card leaves the source's card alone.
 */
#include "model/CardDataList.h"

std::vector<CardRef> DeepCopyCards(const std::vector<CardRef>& source) {
    std::vector<CardRef> copy;
    copy.reserve(source.capacity());
    // Each entry is dereferenced, so source must hold no null pointers.
    for (const auto& card : source) copy.push_back(std::make_shared<CardData>(*card));
    return copy;
}

CardDataList::CardDataList(const CardDataList& other) : _list(DeepCopyCards(other._list)) {}

CardDataList& CardDataList::operator=(const CardDataList& other) {
    if (this != &other) _list = DeepCopyCards(other._list);
    return *this;
}
