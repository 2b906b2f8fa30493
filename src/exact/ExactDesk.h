#pragma once
// The exact solver's position. Piles hold their cards bottom first with the
// count of face-down ones; the foundations are counts per suit (with the slot
// each suit's ace took, for the line); the stock and the waste are one talon:
// the waste is talon[0, waste) oldest first and the stock talon[waste, end)
// next first, so turns and recycles move only the waste mark and the talon's
// order never changes. Each change returns the step it made in the line's
// form, taken before the change.
//
// Sections: conversion, reading, changes, key.

#include <cstdint>
#include <string>

#include "exact/CardSet.h"
#include "exact/PositionKey.h"
#include "model/CompactMove.h"
#include "model/DeskData.h"

class ExactDesk {
public:
    static constexpr int PileCapacity = 20;  // 6 face-down cards under a king-to-ace run is the most
    static constexpr int TalonCapacity = 52;
    static constexpr int ToFoundation = Location::FirstFoundation;  // a destination: the card's own foundation

    // --- Conversion ---
    static constexpr int Unlimited = 255;  // recycles left when the mode has no limit

    // "" with out filled, or why the desk breaks the table's invariants.
    static std::string FromDesk(const DeskData& desk, int recyclesLeft, ExactDesk& out);

    // --- Reading ---
    int PileLength(int pile) const { return pileLen_[pile]; }
    int FaceDown(int pile) const { return down_[pile]; }
    int PileCard(int pile, int index) const { return piles_[pile][index]; }
    int Top(int pile) const { return pileLen_[pile] ? piles_[pile][pileLen_[pile] - 1] : -1; }
    int OnFoundation(int suit) const { return foundation_[suit]; }
    int TalonLength() const { return talonLen_; }
    int WasteMark() const { return waste_; }
    int TalonCard(int index) const { return talon_[index]; }
    int WasteTop() const { return waste_ ? talon_[waste_ - 1] : -1; }
    // The cards of a pile, and of the talon, as sets: bit ID per card.
    CardSet::Cards PileCards(int pile) const { return pileCards_[pile]; }
    CardSet::Cards TalonCards() const { return talonCards_; }
    bool CanRecycle() const { return recyclesLeft_ > 0; }
    bool RecyclesUnlimited() const { return recyclesLeft_ == Unlimited; }
    int HiddenCards() const { return hidden_; }
    bool IsDone() const { return foundationCards_ == 52; }
    // True when the card is the next one of its suit's foundation.
    bool Fits(int card) const { return foundation_[card & 3] == card >> 2; }

    // --- Changes ---
    // Turns one or three cards, or recycles the waste when the stock is empty
    // (the caller checks CanRecycle).
    CompactMove Turn(bool drawOne);
    // to: a pile 0..6 or ToFoundation.
    CompactMove PlayWasteTop(int to);
    CompactMove PlayRun(int pile, int index, int to);
    CompactMove PlayFoundationTop(int suit, int pile);

    // --- Key ---
    // The same for positions that differ only in the order of their piles, in
    // which foundation slot holds which suit, or, with unlimited recycles, in
    // waste marks that turns lead round to each other: those turns go on to
    // the stock's end, recycle and come back (in draw one every mark; in draw
    // three the multiples of three and the end). Each pile's class names it
    // whatever the piles' order: piles of one class hold the same cards (that
    // is, they are empty).
    struct Key {
        PositionKey position;
        std::uint64_t pile[7];  // each pile's own hash
        // 0..6: how many piles hash lower.
        int PileClass(int p) const {
            int lower = 0;
            for (const std::uint64_t other : pile) lower += other < pile[p];
            return lower;
        }
    };
    Key KeyOf(bool drawOne) const;
    // The key of this position with the waste mark at mark instead, from its
    // own key (which gives the piles); draw three only.
    PositionKey KeyAtMark(const Key& key, int mark) const;

private:
    int SlotOf(int suit) const;
    void PutOnPile(int card, int pile);
    void PutOnFoundation(int card);
    void SumCards();
    // The waste mark, or 0 for any mark on the turns' round (see KeyOf).
    int KeyMark(bool drawOne) const;
    PositionKey KeyFrom(std::uint64_t piles, int mark) const;

    std::int8_t piles_[7][PileCapacity];
    std::uint8_t pileLen_[7];
    std::uint8_t down_[7];
    std::uint8_t foundation_[4];  // cards of each suit on its foundation
    std::int8_t slot_[4];         // the foundation slot each suit's ace took, -1 before
    std::int8_t talon_[TalonCapacity];
    std::uint8_t talonLen_;
    std::uint8_t waste_;
    std::uint8_t recyclesLeft_;
    std::uint8_t hidden_;
    std::uint8_t foundationCards_;
    // Kept up to date by every change, so that a listing skips at once the
    // piles and the talon that hold no card it could move.
    CardSet::Cards pileCards_[7];
    CardSet::Cards talonCards_;
    // Kept up to date by every change, so that a key costs a few mixes: per
    // pile the sum of a random word per card and place, and the sum of a
    // random word per talon card (the talon keeps its order, so its cards
    // alone tell it).
    std::uint64_t pileSum_[7];
    std::uint64_t talonSum_;
};
