#pragma once
// The reference search's position: the desk as the rules model holds it, in
// a flat value that copies at once. Piles bottom first with their face-down
// count, each suit's cards home with the foundation slot its ace took, the
// waste oldest first, the stock next card first, and the recycles made.
//
// Its moves are every move a player can make by tap or drag
// (GamePlayTool::findMoveClick and findMoveDrop) and the stock press whenever
// the game takes one (StockRules::Press), each written as the MoveData a line
// records. Left out only what changes nothing but a foundation's slot: an ace
// goes to the first empty foundation, and a foundation's ace never moves to
// another empty one.

#include <cstdint>
#include <string>
#include <vector>

#include "exact/ExactSolver.h"
#include "model/DeskData.h"
#include "model/MoveData.h"

class ReferenceDesk {
public:
    // False when the desk breaks the table's invariants (CompactDesk's check).
    static bool FromDesk(const DeskData& desk, int recyclesDone, ReferenceDesk& out);

    // Foundation moves first, then pile and waste cards onto piles, the
    // stock, and foundation tops back onto piles.
    std::vector<MoveData> Moves(const SolveRules& rules) const;
    // Applies a move Moves listed.
    void Apply(const MoveData& move, bool drawOne);

    bool IsDone() const { return homeCards_ == 52; }
    // The same for positions that differ only in the order of their piles or
    // in which foundation slot holds which suit; with vegas the recycles made
    // count too (they limit the ones left).
    std::string Key(bool vegas) const;

private:
    static constexpr int PileCapacity = 20;
    static constexpr int TalonCapacity = 52;

    void ListPileCard(int pile, int index, std::vector<MoveData>& out) const;
    void ListOntoPiles(const CardData& from, std::vector<MoveData>& out) const;
    CardData HomeOf(const CardData& from) const;
    int SlotOf(int suit) const;
    void PutOnPile(int card, int pile);
    void PutHome(int card);

    std::int8_t piles_[7][PileCapacity] = {};
    std::uint8_t pileLen_[7] = {};
    std::uint8_t down_[7] = {};
    std::uint8_t home_[4] = {};   // cards of each suit on its foundation
    std::int8_t slot_[4] = {};    // the foundation slot each suit's ace took, -1 while none is home
    std::int8_t waste_[TalonCapacity] = {};
    std::int8_t stock_[TalonCapacity] = {};
    std::uint8_t wasteLen_ = 0;
    std::uint8_t stockLen_ = 0;
    std::uint8_t homeCards_ = 0;
    int recycles_ = 0;
};
