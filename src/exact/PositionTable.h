#pragma once
// The positions already searched, within a memory budget, each with a record
// of the moves tried from it (16 bits the caller gives meaning): open
// addressing with linear probing over 10-byte slots of a key (never 0; its
// high bits choose its slot) and its record, packed so that a probe reads
// one place. It grows by doubling while the old and the new slots fit the
// budget together, then once more to the most that fits.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/PositionKey.h"

class PositionTable {
public:
    enum class Added { New, Known, Full };
    struct Marked {
        Added added;
        std::uint16_t before;  // the record before this mark; 0 for a new position
    };

    explicit PositionTable(std::size_t maxBytes);
    // Adds the key if it is new (Full when there is no room), and ORs tried into its record.
    Marked Mark(const PositionKey& key, std::uint16_t tried);
    // Whether the key is in the table, with its record in tried.
    bool Find(const PositionKey& key, std::uint16_t& tried) const;
    // Lets the table grow up to maxBytes from now on.
    void Allow(std::size_t maxBytes) { maxBytes_ = maxBytes; }
    // Forgets every position, keeping the memory.
    void Clear();
    std::size_t PeakBytes() const { return peakBytes_; }
    std::size_t Size() const { return count_; }

private:
#pragma pack(push, 2)
    struct Slot {
        std::uint64_t key;
        std::uint16_t tried;
    };
#pragma pack(pop)
    static_assert(sizeof(Slot) == 10);
    static constexpr std::size_t FirstSlots = 1u << 14;
    static constexpr std::size_t SlotBytes = sizeof(Slot);
    static constexpr double GrowLoad = 0.7;
    static constexpr double FullLoad = 0.9;

    bool Grow();
    // Where the probe for a key starts: its high 32 bits scaled to the capacity.
    static std::size_t Home(std::uint64_t key, std::size_t capacity) {
        return static_cast<std::size_t>(((key >> 32) * capacity) >> 32);
    }
    // The slot holding key, or else the empty one its probe reaches first,
    // where it would go (slots has one empty slot at least).
    static std::size_t Probe(const std::vector<Slot>& slots, std::uint64_t key);

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::size_t maxBytes_;
    std::size_t peakBytes_ = 0;
};
