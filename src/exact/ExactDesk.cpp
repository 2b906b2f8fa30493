/*
 * Turns a table desk into the solver's flat arrays, plays moves on them in place and condenses the
 * result into a hash key. Conversion fills the piles, foundations and talon, then sums a fixed
 * pseudo-random word per card and place. Each later change records its step first, then moves
 * cards while adding and subtracting the same words, so the sums and card sets always match the
 * arrays. The key functions read only those sums and a few counts, never the cards. Moves are not
 * checked for legality here; the caller must pass legal ones.
 */
#include "exact/ExactDesk.h"

#include <cstring>

#include "model/CompactDesk.h"

// Index: 1. conversion  2. changes  3. key

namespace {
constexpr std::int8_t Status(cardStatus status) { return static_cast<std::int8_t>(status); }

CompactMove Step(int card, cardStatus status, int fromLoc, int fromIndex, int toLoc, int toIndex) {
    return {static_cast<std::int8_t>(card), Status(status), static_cast<std::int8_t>(fromLoc),
            static_cast<std::int8_t>(fromIndex), static_cast<std::int8_t>(toLoc), static_cast<std::int8_t>(toIndex)};
}

// splitmix64's finaliser: every input bit reaches every output bit.
constexpr std::uint64_t Mix(std::uint64_t x) {
    // Each xor-shift and each multiplication by an odd number can be undone, so two different
    // inputs never mix to the same value.
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Chained, so unlike the pile sums the result depends on the order in which words are added.
struct Hasher {
    std::uint64_t value;
    void Add(std::uint64_t word) { value = Mix(value ^ (word + 0x9E3779B97F4A7C15ull)); }
};

// A random word for each card at each place of a pile, and for each card in the talon.
struct Words {
    std::uint64_t onPile[52][ExactDesk::PileCapacity];
    std::uint64_t inTalon[52];

    constexpr Words() : onPile{}, inTalon{} {
        // The seed is fixed, so a position has the same key in every run.
        std::uint64_t seed = 0x6A09E667F3BCC908ull;
        for (auto& card : onPile)
            for (std::uint64_t& word : card) word = Mix(seed += 0x9E3779B97F4A7C15ull);
        for (std::uint64_t& word : inTalon) word = Mix(seed += 0x9E3779B97F4A7C15ull);
    }
};
constexpr Words Random;
}  // namespace

// --- 1. Conversion ---------------------------------------------------------------------
// The compact desk checks every invariant the rules rely on (statuses,
// location codes and indices as the lists say, face-up runs, foundations from
// the ace up, each card once).

std::string ExactDesk::FromDesk(const DeskData& desk, int recyclesLeft, ExactDesk& out) {
    // Used only for its verdict; the fields below are read from desk itself.
    CompactDesk check;
    if (!CompactDesk::FromDesk(desk, check))
        return "the desk breaks the table's rules (each of the 52 cards once, statuses and places as the lists "
               "hold them, face-up cards in runs, foundations from the ace up)";
    if (desk.Waste.size() + desk.Stock.size() > TalonCapacity) return "the stock and waste hold too many cards";
    out = ExactDesk{};
    for (int p = 0; p < 7; ++p) {
        const auto& pile = desk.Piles[static_cast<size_t>(p)]->_list;
        for (const CardRef& card : pile) {
            out.piles_[p][out.pileLen_[p]++] = static_cast<std::int8_t>(card->ID);
            // Face-down cards lie beneath the face-up ones, so this count is also the index of the
            // pile's first face-up card.
            if (card->status == cardStatus::unshowedInPlie) ++out.down_[p];
        }
        out.hidden_ = static_cast<std::uint8_t>(out.hidden_ + out.down_[p]);
    }
    std::memset(out.slot_, -1, sizeof out.slot_);
    for (int f = 0; f < 4; ++f) {
        const auto& foundation = desk.Foundations[static_cast<size_t>(f)]->_list;
        if (foundation.empty()) continue;
        // The foundation runs from the ace up in one suit, so its first card tells the suit and
        // its size is the rank wanted next.
        const int suit = foundation[0]->ID & 3;
        out.slot_[suit] = static_cast<std::int8_t>(f);
        out.foundation_[suit] = static_cast<std::uint8_t>(foundation.size());
        out.foundationCards_ = static_cast<std::uint8_t>(out.foundationCards_ + foundation.size());
    }
    for (const CardRef& card : desk.Waste) out.talon_[out.talonLen_++] = static_cast<std::int8_t>(card->ID);
    out.waste_ = out.talonLen_;
    for (const CardRef& card : desk.Stock) out.talon_[out.talonLen_++] = static_cast<std::int8_t>(card->ID);
    out.recyclesLeft_ = static_cast<std::uint8_t>(recyclesLeft < 0 ? Unlimited : recyclesLeft);
    // Must come last, as it reads the finished piles and talon.
    out.SumCards();
    return "";
}

void ExactDesk::SumCards() {
    for (int p = 0; p < 7; ++p) {
        pileSum_[p] = 0;
        pileCards_[p] = 0;
        for (int i = 0; i < pileLen_[p]; ++i) {
            // Unsigned sums wrap, so subtracting a word later undoes its addition exactly.
            pileSum_[p] += Random.onPile[piles_[p][i]][i];
            pileCards_[p] |= CardSet::Bit(piles_[p][i]);
        }
    }
    talonSum_ = 0;
    talonCards_ = 0;
    for (int i = 0; i < talonLen_; ++i) {
        talonSum_ += Random.inTalon[talon_[i]];
        talonCards_ |= CardSet::Bit(talon_[i]);
    }
}

// --- 2. Changes ----------------------------------------------------------------------------

CompactMove ExactDesk::Turn(bool drawOne) {
    if (waste_ == talonLen_) {
        waste_ = 0;
        // From 0 this would wrap to 255, which means Unlimited, hence the caller's check of
        // CanRecycle.
        if (recyclesLeft_ != Unlimited) --recyclesLeft_;
    } else {
        // A short last turn stops at the end: drawing three at mark 4 of 5 cards gives 5, not 7.
        waste_ = static_cast<std::uint8_t>(waste_ + (drawOne ? 1 : 3) < talonLen_ ? waste_ + (drawOne ? 1 : 3)
                                                                                 : talonLen_);
    }
    return CompactMove::StockTurn();
}

CompactMove ExactDesk::PlayWasteTop(int to) {
    const int card = talon_[waste_ - 1];
    const int toIndex = to == ToFoundation ? foundation_[card & 3] : pileLen_[to];
    const CompactMove step = Step(card, cardStatus::inWaste, Location::Waste, waste_ - 1,
                                  to == ToFoundation ? Location::FirstFoundation + SlotOf(card & 3) : to, toIndex);
    // Closes the gap so that the next stock card stays next: with mark 3 of 5, cards 3 and 4 move
    // to 2 and 3, and the mark becomes 2 of 4.
    std::memmove(talon_ + waste_ - 1, talon_ + waste_, static_cast<size_t>(talonLen_ - waste_));
    talonSum_ -= Random.inTalon[card];
    talonCards_ &= ~CardSet::Bit(card);
    --talonLen_;
    --waste_;
    if (to == ToFoundation) PutOnFoundation(card);
    else PutOnPile(card, to);
    return step;
}

CompactMove ExactDesk::PlayRun(int pile, int index, int to) {
    const int card = piles_[pile][index];
    const bool top = index + 1 == pileLen_[pile];
    CompactMove step;
    // Only one card goes home but the pile is cut at index, so index must be the pile's top.
    if (to == ToFoundation) {
        step = Step(card, cardStatus::topOfPile, pile, index, Location::FirstFoundation + SlotOf(card & 3),
                    foundation_[card & 3]);
        PutOnFoundation(card);
    } else {
        step = Step(card, top ? cardStatus::topOfPile : cardStatus::showedInPlieButNotTop, pile, index, to,
                    pileLen_[to]);
        // The destination must be another pile: appending to the source would lengthen it as the
        // loop runs.
        for (int k = index; k < pileLen_[pile]; ++k) PutOnPile(piles_[pile][k], to);
    }
    // The moved cards are still in the source array above index, so their words can be taken out
    // at their old places before the length is cut.
    for (int k = index; k < pileLen_[pile]; ++k) {
        pileSum_[pile] -= Random.onPile[piles_[pile][k]][k];
        pileCards_[pile] &= ~CardSet::Bit(piles_[pile][k]);
    }
    pileLen_[pile] = static_cast<std::uint8_t>(index);
    // With 3 cards face down and the run from index 3 gone, card 2 turns up and the count becomes
    // 2. Index 0 leaves an empty pile with nothing to turn.
    if (index > 0 && index == down_[pile]) {  // the card beneath turns face up
        --down_[pile];
        --hidden_;
    }
    return step;
}

CompactMove ExactDesk::PlayFoundationTop(int suit, int pile) {
    // With 5 cards of suit 2 home, the top is 4 * 4 + 2 = 18. The foundation must not be empty.
    const int card = (foundation_[suit] - 1) * 4 + suit;
    const CompactMove step = Step(card, cardStatus::inFoundation, Location::FirstFoundation + slot_[suit],
                                  foundation_[suit] - 1, pile, pileLen_[pile]);
    --foundation_[suit];
    --foundationCards_;
    PutOnPile(card, pile);
    return step;
}

// An ace takes the lowest slot no other suit holds, as the rules' first empty foundation.
int ExactDesk::SlotOf(int suit) const {
    if (foundation_[suit] > 0) return slot_[suit];
    for (int slot = 0; slot < 4; ++slot) {
        bool taken = false;
        // A suit whose cards have all come down keeps its old slot number, so the count decides
        // whether the slot is held.
        for (int s = 0; s < 4; ++s) taken = taken || (foundation_[s] > 0 && slot_[s] == slot);
        if (!taken) return slot;
    }
    return 0;
}

void ExactDesk::PutOnPile(int card, int pile) {
    pileSum_[pile] += Random.onPile[card][pileLen_[pile]];
    pileCards_[pile] |= CardSet::Bit(card);
    piles_[pile][pileLen_[pile]++] = static_cast<std::int8_t>(card);
}

void ExactDesk::PutOnFoundation(int card) {
    const int suit = card & 3;
    // Runs before the count rises: for an ace, SlotOf must still see an empty foundation, or it
    // would return the stale slot.
    slot_[suit] = static_cast<std::int8_t>(SlotOf(suit));
    ++foundation_[suit];
    ++foundationCards_;
}

// --- 3. Key -----------------------------------------------------------------------------------
// Each pile hashes alone (its cards' sum mixed with its face-down count) and
// the piles' hashes are summed, so the key does not depend on the piles'
// order: positions that differ only in which pile holds what are one position
// to the search. Within a solve the talon's cards keep the order they had at
// the start, so their sum with the waste mark tells the talon.

int ExactDesk::KeyMark(bool drawOne) const {
    // In draw three with 8 talon cards, marks 0, 3, 6 and 8 share mark 0 when recycles are
    // unlimited, while mark 4 stays 4.
    const bool onTheRound = drawOne || waste_ % 3 == 0 || waste_ == talonLen_;
    return RecyclesUnlimited() && onTheRound ? 0 : waste_;
}

ExactDesk::Key ExactDesk::KeyOf(bool drawOne) const {
    Key key;
    std::uint64_t piles = 0;
    for (int p = 0; p < 7; ++p) {
        // The face-down count is mixed in because the sum is the same whether a card is face up or
        // down.
        key.pile[p] = Mix(pileSum_[p] + down_[p] * 0x243F6A8885A308D3ull);
        piles += key.pile[p];
    }
    key.position = KeyFrom(piles, KeyMark(drawOne));
    return key;
}

// The mark is used as given, so for a mark on the turns' round the caller passes 0 to match KeyOf.
PositionKey ExactDesk::KeyAtMark(const Key& key, int mark) const {
    std::uint64_t piles = 0;
    for (const std::uint64_t pile : key.pile) piles += pile;
    return KeyFrom(piles, mark);
}

PositionKey ExactDesk::KeyFrom(std::uint64_t piles, int mark) const {
    Hasher rest{piles};
    std::uint64_t counts = 0;
    // A count is at most 13 and fits four bits; the slots are left out, so they do not affect the
    // key.
    for (int s = 0; s < 4; ++s) counts = counts << 4 | foundation_[s];
    rest.Add(counts << 32 | static_cast<std::uint64_t>(talonLen_) << 16 | static_cast<std::uint64_t>(mark) << 8 |
             recyclesLeft_);
    rest.Add(talonSum_);
    // The low bit is set so that the value is never zero.
    return {rest.value | 1};
}
