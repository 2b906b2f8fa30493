#pragma once
// A position's key in the table of positions already searched: two
// independent 64-bit hashes of the position in canonical form.

#include <cstdint>

struct PositionKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;

    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};
