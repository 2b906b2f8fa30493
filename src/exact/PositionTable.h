#pragma once
// The set of positions already searched, within a memory budget: open
// addressing with linear probing over slots holding one half of a key (never
// 0) and 32 bits of the other half, which choose the slot (96 bits of key in
// 12 bytes). It grows by doubling while the old and the new slots fit the
// budget together, then once more to the most that fits.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/PositionKey.h"

class PositionTable {
public:
    enum class Added { New, Known, Full };

    explicit PositionTable(std::size_t maxBytes);
    Added Add(const PositionKey& key);
    // Forgets every position, keeping the memory.
    void Clear();
    std::size_t PeakBytes() const { return peakBytes_; }
    std::size_t Size() const { return count_; }

private:
    static constexpr std::size_t FirstSlots = 1u << 14;
    static constexpr std::size_t SlotBytes = sizeof(std::uint64_t) + sizeof(std::uint32_t);
    static constexpr double GrowLoad = 0.7;
    static constexpr double FullLoad = 0.9;

    bool Grow();
    // Where the probe for a key starts: spread scaled to the capacity.
    static std::size_t Home(std::uint32_t spread, std::size_t capacity) {
        return static_cast<std::size_t>((std::uint64_t{spread} * capacity) >> 32);
    }

    std::vector<std::uint64_t> slots_;
    std::vector<std::uint32_t> spreads_;  // 32 bits of each key's other half
    std::size_t count_ = 0;
    std::size_t maxBytes_;
    std::size_t peakBytes_ = 0;
};
