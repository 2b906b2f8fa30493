#pragma once
// What the next move of the search must involve after a move that only pays
// off through the next one (see ExactMoves::FocusAfter): it takes from or
// puts onto pile, or, when suit is set, takes that suit's foundation top.

#include <cstdint>

struct SearchFocus {
    std::int8_t pile = -1;  // -1: no focus
    std::int8_t suit = -1;

    bool Active() const { return pile >= 0; }
};
