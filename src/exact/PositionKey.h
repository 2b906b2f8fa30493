#pragma once
// A position's key in the table of positions already searched: a 64-bit hash
// of the position in canonical form, never 0. Two positions share one with a
// chance of about 2^-64 a pair: with the millions of positions a budget holds,
// about one solve in a million could take a new position for one searched.

#include <cstdint>

struct PositionKey {
    std::uint64_t value = 0;

    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};
