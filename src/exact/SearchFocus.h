#pragma once
// What a move leaves for the next position of the search: when it brought a
// foundation's top down onto a pile, that pile, so that the card is not sent
// straight back home (see ExactMoves::List), and the suits whose tops came
// down in the moves just made, which the safe rule leaves down (see
// ExactMoves::PlaySafeCards); and when it put a talon or foundation card on a
// pile, that pile, whose moves the next position tries first (a talon card's
// pile: in draw one with unlimited recycles, only its moves; see
// ExactMoves::List).

#include <cstdint>

struct SearchFocus {
    std::int8_t pile = -1;    // -1: the move brought no foundation top down
    std::uint8_t pinned = 0;  // bit s: suit s's foundation top came down in the moves just made
    std::int8_t talon = -1;   // the pile a talon card went to, or -1
};
