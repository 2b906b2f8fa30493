/*
 * Holds a position in flat arrays and gives a search what it needs: FromDesk fills them, Moves
 * lists what can be played, Apply plays one listed move and Key names the position for comparing.
 * Apply checks no rules itself and relies on its move coming from Moves on the same position. The
 * pile lengths, face-down counts, cards home and foundation slots must change together, since
 * Moves and Key read them without testing them against each other.
 */
#include "exact/ReferenceDesk.h"

#include <algorithm>
#include <cstring>

#include "model/CardId.h"
#include "model/CompactDesk.h"
#include "model/StockRules.h"

// Index: 1. conversion  2. moves  3. applying  4. key

namespace {
using CardId::King;
using CardId::Rank;
using CardId::Suit;
}  // namespace

// --- 1. Conversion -------------------------------------------------------------------------------

bool ReferenceDesk::FromDesk(const DeskData& desk, int recyclesDone, ReferenceDesk& out) {
    // Used only for its check; it runs before the first write, so a refused desk leaves out as it
    // was.
    CompactDesk check;
    if (!CompactDesk::FromDesk(desk, check)) return false;
    out = ReferenceDesk{};
    // The zeros the arrays start with would read as foundation slot 0 for every suit, so "no ace
    // home" has to be set as -1.
    std::fill(std::begin(out.slot_), std::end(out.slot_), std::int8_t{-1});
    for (int p = 0; p < 7; ++p)
        for (const CardRef& card : desk.Piles[static_cast<size_t>(p)]->_list) {
            out.piles_[p][out.pileLen_[p]++] = static_cast<std::int8_t>(card->ID);
            out.down_[p] = static_cast<std::uint8_t>(out.down_[p] + (card->status == cardStatus::unshowedInPlie));
        }
    for (int f = 0; f < 4; ++f) {
        const auto& foundation = desk.Foundations[static_cast<size_t>(f)]->_list;
        if (foundation.empty()) continue;
        // The suit comes from the cards, not from the foundation's position, as any suit may lie
        // on any foundation.
        const int suit = Suit(foundation[0]->ID);
        out.slot_[suit] = static_cast<std::int8_t>(f);
        out.home_[suit] = static_cast<std::uint8_t>(foundation.size());
        out.homeCards_ = static_cast<std::uint8_t>(out.homeCards_ + foundation.size());
    }
    for (const CardRef& card : desk.Waste) out.waste_[out.wasteLen_++] = static_cast<std::int8_t>(card->ID);
    for (const CardRef& card : desk.Stock) out.stock_[out.stockLen_++] = static_cast<std::int8_t>(card->ID);
    out.recycles_ = recyclesDone;
    return true;
}

// --- 2. Moves ------------------------------------------------------------------------------------

std::vector<MoveData> ReferenceDesk::Moves(const SolveRules& rules) const {
    std::vector<MoveData> out;
    // Ranks count from 0 for the ace, so the number of cards home is also the rank that fits next:
    // with 3 home, the card of rank 3.
    const auto fits = [this](int card) { return home_[Suit(card)] == Rank(card); };
    for (int p = 0; p < 7; ++p) {
        const int top = pileLen_[p] - 1;
        if (top >= 0 && fits(piles_[p][top])) {
            const CardData from(piles_[p][top], cardStatus::topOfPile, p, top);
            out.emplace_back(from, HomeOf(from));
        }
    }
    // On an empty waste this is a card with ID and index -1, so both uses below test wasteLen_
    // first.
    const CardData wasteTop(wasteLen_ ? waste_[wasteLen_ - 1] : -1, cardStatus::inWaste, Location::Waste, wasteLen_ - 1);
    if (wasteLen_ && fits(wasteTop.ID)) out.emplace_back(wasteTop, HomeOf(wasteTop));
    for (int p = 0; p < 7; ++p)
        for (int i = down_[p]; i < pileLen_[p]; ++i) ListPileCard(p, i, out);
    if (wasteLen_) ListOntoPiles(wasteTop, out);
    if (StockRules::Press(stockLen_, wasteLen_, rules.drawOne, rules.vegas, recycles_) != StockPress::Blocked)
        out.push_back(MoveData::StockTurn());
    // The top's ID follows from the count: with 3 cards of suit 2 home it is (3 - 1) * 4 + 2 = 10,
    // at index 2.
    for (int suit = 0; suit < 4; ++suit)
        if (home_[suit] > 0)
            ListOntoPiles(CardData((home_[suit] - 1) * 4 + suit, cardStatus::inFoundation,
                                   Location::FirstFoundation + slot_[suit], home_[suit] - 1),
                          out);
    return out;
}

void ReferenceDesk::ListPileCard(int pile, int index, std::vector<MoveData>& out) const {
    const bool top = index + 1 == pileLen_[pile];
    ListOntoPiles(CardData(piles_[pile][index], top ? cardStatus::topOfPile : cardStatus::showedInPlieButNotTop,
                           pile, index),
                  out);
}

// Any pile but the card's own whose top is one rank up in the other colour,
// and, for a king, any empty pile but its own.
void ReferenceDesk::ListOntoPiles(const CardData& from, std::vector<MoveData>& out) const {
    for (int q = 0; q < 7; ++q) {
        if (q == from.LocationCode) continue;
        const int len = pileLen_[q];
        const bool fits = len == 0 ? Rank(from.ID) == King : CardId::LiesOn(from.ID, piles_[q][len - 1]);
        if (fits) out.emplace_back(from, CardData(from.ID, from.status, q, len));
    }
}

// Where the card goes home: its suit's foundation, or for an ace the first empty one.
CardData ReferenceDesk::HomeOf(const CardData& from) const {
    return CardData(from.ID, from.status, Location::FirstFoundation + SlotOf(Suit(from.ID)), home_[Suit(from.ID)]);
}

// A suit with a slot keeps it. Otherwise the lowest slot no suit holds is taken; with four slots
// for four suits one is always free, so the loop ends. Slots {2, -1, 0, -1} give suit 1 slot 1.
int ReferenceDesk::SlotOf(int suit) const {
    int slot = slot_[suit];
    for (int f = 0; slot < 0; ++f)
        if (std::find(std::begin(slot_), std::end(slot_), f) == std::end(slot_)) slot = f;
    return slot;
}

// --- 3. Applying ---------------------------------------------------------------------------------

void ReferenceDesk::Apply(const MoveData& move, bool drawOne) {
    if (move.IsStockTurn()) {
        if (stockLen_ == 0) {
            // The waste runs oldest first and the stock next card first, so a recycle is a plain
            // copy with no reversal.
            std::memcpy(stock_, waste_, wasteLen_);
            stockLen_ = wasteLen_;
            wasteLen_ = 0;
            ++recycles_;
            return;
        }
        // Draw three stops early when fewer cards are left: a stock of two gives two.
        for (int k = 0; k < (drawOne ? 1 : 3) && stockLen_ > 0; ++k) {
            waste_[wasteLen_++] = stock_[0];
            std::memmove(stock_, stock_ + 1, --stockLen_);
        }
        return;
    }
    const int from = move.from.LocationCode;
    const int to = move.to.LocationCode;
    if (Location::IsPile(from)) {
        const int index = move.from.index;
        const int len = pileLen_[from];
        // Only the length is cut here. The cards from index on still lie in the array and are read
        // below up to the old len, which works because they go to another pile or home.
        pileLen_[from] = static_cast<std::uint8_t>(index);
        // True only when every face-up card left and a face-down one remains: with 3 down, moving
        // from index 3 leaves 3 cards, 2 of them down.
        if (index > 0 && down_[from] == index) --down_[from];  // the card beneath turns face up
        for (int i = index; i < len; ++i) {
            if (Location::IsPile(to)) PutOnPile(piles_[from][i], to);
            else PutHome(piles_[from][i]);
        }
        return;
    }
    const int card = move.from.ID;
    if (from == Location::Waste) {
        --wasteLen_;
    } else {
        const int suit = Suit(card);
        --homeCards_;
        // Once its ace leaves, the suit gives up its slot, and any suit's ace may take it next.
        if (--home_[suit] == 0) slot_[suit] = -1;
    }
    if (Location::IsPile(to)) PutOnPile(card, to);
    else PutHome(card);
}

void ReferenceDesk::PutOnPile(int card, int pile) { piles_[pile][pileLen_[pile]++] = static_cast<std::int8_t>(card); }

void ReferenceDesk::PutHome(int card) {
    const int suit = Suit(card);
    slot_[suit] = static_cast<std::int8_t>(SlotOf(suit));
    ++home_[suit];
    ++homeCards_;
}

// --- 4. Key ----------------------------------------------------------------------------------------
// Cards are written ID + 1 (face-down ones marked), so a 0 can end each
// list: the piles in sorted order, then the waste and the stock; then the
// foundations' counts by suit.

std::string ReferenceDesk::Key(bool vegas) const {
    // ID + 1 is at most 52, so adding 64 keeps a face-down card apart from every face-up one and
    // still fits a signed char: card 37 is 38 face up and 102 face down.
    constexpr char FaceDown = 64;
    const auto list = [](const std::int8_t* cards, int count, int down) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>(cards[i] + 1 + (i < down ? FaceDown : 0));
        return text + '\0';
    };
    std::string piles[7];
    for (int p = 0; p < 7; ++p) piles[p] = list(piles_[p], pileLen_[p], down_[p]);
    // Sorting the pile texts makes positions that differ only in pile order share a key.
    std::sort(std::begin(piles), std::end(piles));
    std::string key;
    for (const std::string& pile : piles) key += pile;
    key += list(waste_, wasteLen_, 0) + list(stock_, stockLen_, 0);
    for (const std::uint8_t count : home_) key += static_cast<char>(count);
    if (vegas) key += static_cast<char>(recycles_);
    return key;
}
