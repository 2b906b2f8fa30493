/*
 * Stores the table and answers lookups on it by location code, card ID or shape. The const ListAt
 * is where a code becomes a list; the card lookups, the shape check and the count go through it,
 * looping from FirstPile to Stock to visit the whole desk.
 */
#include "model/DeskData.h"

namespace {
std::vector<PileRef> DeepCopyPiles(const std::vector<PileRef>& source) {
    std::vector<PileRef> copy;
    copy.reserve(source.capacity());
    for (const auto& pile : source) copy.push_back(std::make_shared<CardDataList>(*pile));
    return copy;
}

// Each slot gets a list of its own. Filling the vector with copies of one pointer would make all
// the piles the same list.
std::vector<PileRef> EmptyPiles(int count) {
    std::vector<PileRef> piles;
    for (int i = 0; i < count; ++i) piles.push_back(std::make_shared<CardDataList>());
    return piles;
}
}  // namespace

DeskData::DeskData(const DeskData& other)
    : Piles(DeepCopyPiles(other.Piles)),
      Waste(DeepCopyCards(other.Waste)),
      Foundations(DeepCopyPiles(other.Foundations)),
      Stock(DeepCopyCards(other.Stock)) {}

DeskData& DeskData::operator=(const DeskData& other) {
    // The copy is built completely before it is moved in, so a failed allocation leaves this desk
    // as it was. The temporary selects the move assignment, so this does not call itself.
    if (this != &other) *this = DeskData(other);
    return *this;
}

void DeskData::Makenew() {
    Piles = EmptyPiles(PileCount);
    Foundations = EmptyPiles(FoundationCount);
    Waste = {};
    Stock = {};
}

// After this a card added to a pile or foundation shows in both desks, but one added to the waste
// or stock shows in one only, since those vectors are separate.
void DeskData::_copy(const DeskData& other) {
    Piles = std::vector<PileRef>(other.Piles);
    Waste = std::vector<CardRef>(other.Waste);
    Foundations = std::vector<PileRef>(other.Foundations);
    Stock = std::vector<CardRef>(other.Stock);
}

// A code past the end of a short vector, or a null pile, gives nullptr, so a desk without its full
// shape can still be queried.
const std::vector<CardRef>* DeskData::ListAt(int code) const {
    if (Location::IsPile(code)) {
        auto i = static_cast<size_t>(code);
        return i < Piles.size() && Piles[i] ? &Piles[i]->_list : nullptr;
    }
    if (Location::IsFoundation(code)) {
        auto i = static_cast<size_t>(code - Location::FirstFoundation);
        return i < Foundations.size() && Foundations[i] ? &Foundations[i]->_list : nullptr;
    }
    if (code == Location::Waste) return &Waste;
    if (code == Location::Stock) return &Stock;
    return nullptr;
}

std::vector<CardRef>* DeskData::ListAt(int code) {
    return const_cast<std::vector<CardRef>*>(static_cast<const DeskData*>(this)->ListAt(code));
}

CardData* DeskData::CardAt(int code, int index) const {
    const auto* list = ListAt(code);
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(index)].get();
}

const CardData* DeskData::Find(int id) const {
    for (int code = Location::FirstPile; code <= Location::Stock; ++code)
        if (const auto* list = ListAt(code))
            for (const auto& card : *list)
                if (card && card->ID == id) return card.get();
    return nullptr;
}

bool DeskData::HasShape() const {
    if (Piles.size() != PileCount || Foundations.size() != FoundationCount) return false;
    for (int code = Location::FirstPile; code <= Location::Stock; ++code) {
        const auto* list = ListAt(code);
        if (!list) return false;
        for (const auto& card : *list)
            if (!card) return false;
    }
    return true;
}

// Counts slots, null ones included, so the result is a number of cards only when HasShape holds.
int DeskData::CardCount() const {
    int count = 0;
    for (int code = Location::FirstPile; code <= Location::Stock; ++code)
        if (const auto* list = ListAt(code)) count += static_cast<int>(list->size());
    return count;
}
