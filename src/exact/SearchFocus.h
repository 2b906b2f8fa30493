#pragma once
// What the next move of the search must involve after a move that only pays
// off through the next one (see ExactMoves::FocusAfter): it takes from or
// puts onto pile, or, when suit is set, takes that suit's foundation top.
// Foundation tops may always come down next (see ExactMoves::PlaySafeCards),
// and the cards brought down in a row stay where they came down until a
// move of another kind.

#include <cstdint>

struct SearchFocus {
    std::int8_t pile = -1;  // -1: no focus
    std::int8_t suit = -1;
    std::uint8_t pinned = 0;  // bit s: suit s's foundation top came down in the moves just made

    bool Active() const { return pile >= 0; }
};
