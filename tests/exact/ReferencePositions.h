#pragma once
// Desks small enough for the reference search to finish, made the ways a
// game reaches them and some it rarely does: seeded deals played by random
// legal moves (preferring those that go home or turn a card, now and then
// bringing a foundation top back down) until few cards are face down or in
// the stock and waste; endgames with many cards home and the rest dealt at
// random into face-down cards, face-up runs and the talon, some around
// planted piles; and catalogue deals part way along their winning line, then
// off it by a few random moves.
// The same seed makes the same desk everywhere.

#include <cstdint>
#include <vector>

#include "model/DeskData.h"
#include "model/GamePlayLvData.h"

class ReferencePositions {
public:
    static DeskData FromPlay(std::uint64_t seed, bool drawOne);
    static DeskData Endgame(std::uint64_t seed);
    // An endgame around three planted piles where a line may make two moves
    // that turn no card (a 7 onto the other black 8, then a 6 onto that 7)
    // before the move that needs both (the other 7 onto the first 8, which
    // turns what lay under that 7); ranks and colours vary with the seed.
    static DeskData TwoRunsToMove(std::uint64_t seed);
    static DeskData FromLine(const GamePlayLvData& deal, bool drawOne, std::uint64_t seed);
    // Desk k of a check: the kinds in turn, each in both draws; lines
    // from the draw-one and draw-three catalogues' deals.
    static DeskData Nth(std::uint64_t k, const std::vector<GamePlayLvData>& drawOneDeals,
                        const std::vector<GamePlayLvData>& drawThreeDeals);
};
