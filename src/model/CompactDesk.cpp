#include "model/CompactDesk.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/CardId.h"

// Index: 1. conversion  2. move listing  3. changing the desk

namespace {
using CardId::Ace;
using CardId::IsRed;
using CardId::King;
using CardId::Rank;
constexpr int MaxFaceDown = 6;  // pile 6 is dealt with six cards face down, and none are added

bool IsCard(const CardRef& card, int id, cardStatus status, int code, int index) {
    return card && card->ID == id && card->status == status && card->LocationCode == code && card->index == index;
}
}  // namespace

// --- 1. Conversion -------------------------------------------------------------------

bool CompactDesk::FromDesk(const DeskData& desk, CompactDesk& out) {
    if (!desk.HasShape()) return false;
    out = CompactDesk{};
    std::fill(std::begin(out.cardPile_), std::end(out.cardPile_), std::int8_t{-1});
    std::fill(std::begin(out.suitFoundation_), std::end(out.suitFoundation_), std::int8_t{-1});
    bool seen[52] = {};
    auto claim = [&seen](int id) {
        if (id < 0 || id > 51 || seen[id]) return false;
        return seen[id] = true;
    };

    for (int p = 0; p < 7; ++p) {
        const auto& pile = desk.Piles[static_cast<size_t>(p)]->_list;
        const int len = static_cast<int>(pile.size());
        int down = 0;
        while (down < len && pile[static_cast<size_t>(down)]->status == cardStatus::unshowedInPlie) ++down;
        if (len > PileCapacity || down > MaxFaceDown || (len > 0 && down == len)) return false;
        for (int i = 0; i < len; ++i) {
            const CardRef& card = pile[static_cast<size_t>(i)];
            auto status = i < down ? cardStatus::unshowedInPlie
                                   : (i == len - 1 ? cardStatus::topOfPile : cardStatus::showedInPlieButNotTop);
            if (!claim(card->ID) || !IsCard(card, card->ID, status, p, i)) return false;
            // A face-up pile part is a run: each card lies on the one beneath it.
            if (i > down && !CardId::LiesOn(card->ID, pile[static_cast<size_t>(i - 1)]->ID)) return false;
            out.piles_[p][i] = static_cast<std::int8_t>(card->ID);
            out.cardPile_[card->ID] = static_cast<std::int8_t>(p);
        }
        out.pileLen_[p] = static_cast<std::uint8_t>(len);
        out.down_[p] = static_cast<std::uint8_t>(down);
    }
    for (int f = 0; f < 4; ++f) {
        const auto& foundation = desk.Foundations[static_cast<size_t>(f)]->_list;
        for (size_t k = 0; k < foundation.size(); ++k) {
            const CardRef& card = foundation[k];
            int suit = foundation[0]->ID & 3;
            int id = suit + 4 * static_cast<int>(k);
            if (!claim(card->ID) || !IsCard(card, id, cardStatus::inFoundation, 7 + f, static_cast<int>(k)))
                return false;
            out.suitFoundation_[suit] = static_cast<std::int8_t>(f);
        }
        out.foundationLen_[f] = static_cast<std::uint8_t>(foundation.size());
        out.foundationCards_ = static_cast<std::uint8_t>(out.foundationCards_ + foundation.size());
    }
    auto copyFlat = [&](const std::vector<CardRef>& list, cardStatus status, int code, std::int8_t* target) {
        for (size_t k = 0; k < list.size(); ++k) {
            if (!claim(list[k]->ID) || !IsCard(list[k], list[k]->ID, status, code, static_cast<int>(k))) return false;
            target[k] = static_cast<std::int8_t>(list[k]->ID);
        }
        return true;
    };
    if (!copyFlat(desk.Waste, cardStatus::inWaste, Location::Waste, out.waste_)) return false;
    if (!copyFlat(desk.Stock, cardStatus::inStock, Location::Stock, out.stock_)) return false;
    out.wasteLen_ = static_cast<std::uint8_t>(desk.Waste.size());
    out.stockLen_ = static_cast<std::uint8_t>(desk.Stock.size());
    return std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; });
}

DeskData CompactDesk::ToDesk() const {
    DeskData desk;
    desk.Makenew();
    for (int p = 0; p < 7; ++p) {
        for (int i = 0; i < pileLen_[p]; ++i) {
            auto status = i < down_[p] ? cardStatus::unshowedInPlie
                                       : (i == pileLen_[p] - 1 ? cardStatus::topOfPile
                                                               : cardStatus::showedInPlieButNotTop);
            desk.Piles[static_cast<size_t>(p)]->_list.push_back(std::make_shared<CardData>(piles_[p][i], status, p, i));
        }
    }
    for (int f = 0; f < 4; ++f) {
        if (foundationLen_[f] == 0) continue;
        int suit = static_cast<int>(std::find(std::begin(suitFoundation_), std::end(suitFoundation_), f) -
                                    std::begin(suitFoundation_));
        for (int k = 0; k < foundationLen_[f]; ++k)
            desk.Foundations[static_cast<size_t>(f)]->_list.push_back(
                std::make_shared<CardData>(suit + 4 * k, cardStatus::inFoundation, 7 + f, k));
    }
    for (int k = 0; k < wasteLen_; ++k)
        desk.Waste.push_back(std::make_shared<CardData>(waste_[k], cardStatus::inWaste, Location::Waste, k));
    for (int k = stockHead_; k < stockLen_; ++k)
        desk.Stock.push_back(std::make_shared<CardData>(stock_[k], cardStatus::inStock, Location::Stock, k - stockHead_));
    return desk;
}

// --- 2. Move listing -----------------------------------------------------------------
// Per card, in the rules' order: the foundation (an ace takes the first empty
// one and nothing else), then the piles from 0 to 6. A card other than a king
// can only go onto one of the two cards one rank up in the other colour, so
// those two are looked up directly instead of walking the piles.

int CompactDesk::ListMoves(CompactMove* out) const {
    int count = 0;
    for (int p = 0; p < 7; ++p)
        for (int i = down_[p]; i < pileLen_[p]; ++i) count += EmitCard(p, i, false, out + count);
    if (wasteLen_ > 0) count += EmitCard(-1, wasteLen_ - 1, true, out + count);
    return count;
}

int CompactDesk::EmitCard(int pile, int index, bool fromWaste, CompactMove* out) const {
    const int id = fromWaste ? waste_[index] : piles_[pile][index];
    const bool top = fromWaste || index == pileLen_[pile] - 1;
    const auto status = static_cast<std::int8_t>(
        fromWaste ? cardStatus::inWaste : (top ? cardStatus::topOfPile : cardStatus::showedInPlieButNotTop));
    const auto fromLoc = static_cast<std::int8_t>(fromWaste ? Location::Waste : pile);
    int count = 0;
    auto emit = [&](int toLoc, int toIndex) {
        out[count++] = {static_cast<std::int8_t>(id), status, fromLoc, static_cast<std::int8_t>(index),
                        static_cast<std::int8_t>(toLoc), static_cast<std::int8_t>(toIndex)};
    };

    const int rank = Rank(id);
    if (top) {
        int foundation = -1;
        if (rank == Ace) {
            foundation = FirstEmptyFoundation();
            if (foundation >= 0) {
                emit(Location::FirstFoundation + foundation, 0);
                return count;
            }
        } else if (NextOnFoundation(id, foundation)) {
            emit(Location::FirstFoundation + foundation, foundationLen_[foundation]);
        }
    }
    if (rank == King) {
        // A king gains from an empty pile only when it comes from the waste or off other cards.
        if (fromWaste || index > 0)
            for (int q = 0; q < 7; ++q)
                if (q != pile && pileLen_[q] == 0) emit(q, 0);
        return count;
    }
    const int onto = (rank + 1) * 4 + (IsRed(id) ? 0 : 2);
    int first = PileWithTop(onto), second = PileWithTop(onto + 1);
    if (first > second) std::swap(first, second);
    int useful = -1;  // worked out once, only when a target exists
    for (int q : {first, second}) {
        if (q < 0 || q == pile) continue;
        if (useful < 0) useful = fromWaste || Useful(pile, index) ? 1 : 0;
        if (useful) emit(q, pileLen_[q]);
    }
    return count;
}

// The usefulness filter for a pile card at index > 0 moving onto a card one
// rank up: when the card beneath it is face up and of that same rank, the move
// only counts if that card, uncovered, would have a move of its own.
bool CompactDesk::Useful(int pile, int index) const {
    if (index == 0 || index - 1 < down_[pile]) return true;
    if (Rank(piles_[pile][index - 1]) != Rank(piles_[pile][index]) + 1) return true;
    return HasMoveAsTop(pile, index - 1);
}

// Whether the card at (pile, index), taken as an uncovered top, has any move on the unchanged desk.
bool CompactDesk::HasMoveAsTop(int pile, int index) const {
    const int id = piles_[pile][index];
    const int rank = Rank(id);
    int foundation = -1;
    if (rank == Ace ? FirstEmptyFoundation() >= 0 : NextOnFoundation(id, foundation)) return true;
    if (rank == King) {
        if (index == 0) return false;
        for (int q = 0; q < 7; ++q)
            if (q != pile && pileLen_[q] == 0) return true;
        return false;
    }
    const int onto = (rank + 1) * 4 + (IsRed(id) ? 0 : 2);
    for (int target : {onto, onto + 1}) {
        int q = PileWithTop(target);
        if (q >= 0 && q != pile) return Useful(pile, index);
    }
    return false;
}

int CompactDesk::FirstEmptyFoundation() const {
    for (int f = 0; f < 4; ++f)
        if (foundationLen_[f] == 0) return f;
    return -1;
}

// Foundations hold one suit each from the ace up, so only the suit's own can take the card.
bool CompactDesk::NextOnFoundation(int id, int& foundation) const {
    foundation = suitFoundation_[id & 3];
    return foundation >= 0 && foundationLen_[foundation] == Rank(id);
}

int CompactDesk::PileWithTop(int id) const {
    const int q = cardPile_[id];
    return q >= 0 && piles_[q][pileLen_[q] - 1] == id ? q : -1;
}

// --- 3. Changing the desk ------------------------------------------------------------

void CompactDesk::Apply(const CompactMove& move) {
    const int to = move.toLoc;
    const bool toPile = Location::IsPile(to);
    if (!toPile && !Location::IsFoundation(to)) return;
    auto putOnFoundation = [this](int id, int foundation) {
        suitFoundation_[id & 3] = static_cast<std::int8_t>(foundation);
        ++foundationLen_[foundation];
        ++foundationCards_;
        cardPile_[id] = -1;
    };

    if (move.fromLoc == Location::Waste) {
        const int index = move.fromIndex;
        if (index < 0 || index >= wasteLen_) return;
        const int id = waste_[index];
        if (toPile) {
            piles_[to][pileLen_[to]++] = static_cast<std::int8_t>(id);
            cardPile_[id] = static_cast<std::int8_t>(to);
        } else {
            putOnFoundation(id, to - Location::FirstFoundation);
        }
        std::memmove(waste_ + index, waste_ + index + 1, static_cast<size_t>(wasteLen_ - index - 1));
        --wasteLen_;
        return;
    }
    if (!Location::IsPile(move.fromLoc) || move.fromLoc == to) return;
    const int source = move.fromLoc;
    const int at = move.fromIndex;
    if (at < 0 || at >= pileLen_[source]) return;
    if (toPile) {
        for (int k = at; k < pileLen_[source]; ++k) {
            const int id = piles_[source][k];
            piles_[to][pileLen_[to]++] = static_cast<std::int8_t>(id);
            cardPile_[id] = static_cast<std::int8_t>(to);
        }
        pileLen_[source] = static_cast<std::uint8_t>(at);
    } else {
        putOnFoundation(piles_[source][at], to - Location::FirstFoundation);
        std::memmove(piles_[source] + at, piles_[source] + at + 1, static_cast<size_t>(pileLen_[source] - at - 1));
        --pileLen_[source];
    }
    // The card the move uncovered is turned face up.
    if (at >= 1 && at - 1 < down_[source]) down_[source] = static_cast<std::uint8_t>(at - 1);
}

void CompactDesk::Roll(bool drawOne) {
    if (stockHead_ == stockLen_) {
        std::memcpy(stock_, waste_, wasteLen_);
        stockHead_ = 0;
        stockLen_ = wasteLen_;
        wasteLen_ = 0;
        return;
    }
    for (int turned = 0; turned < (drawOne ? 1 : 3) && stockHead_ < stockLen_; ++turned)
        waste_[wasteLen_++] = stock_[stockHead_++];
}
