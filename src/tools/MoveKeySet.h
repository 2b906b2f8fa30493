#pragma once
// The keys of the moves already in a play-out's line, for the loop filter.
// Open addressing in a small table that is emptied in constant time by
// bumping a generation stamp, since it is emptied for every play-out. A
// 256-bit summary of the keys answers most misses without probing.

#include <cstdint>
#include <vector>

class MoveKeySet {
public:
    explicit MoveKeySet(int expected) {
        size_t size = 64;
        while (size < static_cast<size_t>(expected) * 2 + 2) size *= 2;
        slots_.assign(size, 0);
        mask_ = size - 1;
    }

    void Clear() {
        if (++generation_ == 0) {  // the stamp wrapped: forget every slot for real
            std::fill(slots_.begin(), slots_.end(), 0);
            generation_ = 1;
        }
        count_ = 0;
        summary_[0] = summary_[1] = summary_[2] = summary_[3] = 0;
    }

    bool Contains(std::uint32_t key) const {
        const std::uint32_t bit = SummaryBit(key);
        if (!(summary_[bit >> 6] >> (bit & 63) & 1)) return false;
        for (size_t i = Hash(key);; i = (i + 1) & mask_) {
            const std::uint64_t slot = slots_[i];
            if (static_cast<std::uint32_t>(slot >> 32) != generation_) return false;
            if (static_cast<std::uint32_t>(slot) == key) return true;
        }
    }

    void Insert(std::uint32_t key) {
        if (static_cast<size_t>(count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Hash(key);
        for (;; i = (i + 1) & mask_) {
            const std::uint64_t slot = slots_[i];
            if (static_cast<std::uint32_t>(slot >> 32) != generation_) break;
            if (static_cast<std::uint32_t>(slot) == key) return;
        }
        slots_[i] = std::uint64_t{generation_} << 32 | key;
        ++count_;
        const std::uint32_t bit = SummaryBit(key);
        summary_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }

private:
    size_t Hash(std::uint32_t key) const { return (key * 0x9E3779B1u >> 7) & mask_; }
    static std::uint32_t SummaryBit(std::uint32_t key) { return key * 0x85EBCA77u >> 24; }

    void Grow() {
        std::vector<std::uint32_t> keys;
        for (std::uint64_t slot : slots_)
            if (static_cast<std::uint32_t>(slot >> 32) == generation_) keys.push_back(static_cast<std::uint32_t>(slot));
        slots_.assign(slots_.size() * 2, 0);
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (std::uint32_t key : keys) Insert(key);
    }

    std::vector<std::uint64_t> slots_;
    size_t mask_ = 0;
    std::uint32_t generation_ = 1;
    int count_ = 0;
    std::uint64_t summary_[4] = {};
};
