#pragma once
// The moves of a position that an earlier visit of it has already tried (see
// ExactSearch::Enter): the search tries them no more. A visit under a focus
// tries only the moves its focus allows, so a later visit tries the rest.

#include <cstdint>

struct MovesTried {
    std::uint8_t piles = 0;  // bit p: every move from or onto pile p
    std::uint8_t suits = 0;  // bit s: every move taking suit s's foundation top
};
