#include "exact/PositionTable.h"

#include <algorithm>

PositionTable::PositionTable(std::size_t maxBytes) : maxBytes_(maxBytes) {
    const std::size_t slots = std::min(FirstSlots, maxBytes / SlotBytes);
    slots_.assign(slots, 0);
    peakBytes_ = slots * SlotBytes;
}

PositionTable::Added PositionTable::Add(const PositionKey& key) {
    std::size_t capacity = slots_.size();
    if (capacity == 0) return Added::Full;
    for (std::size_t i = Home(key.value, capacity);; i = i + 1 == capacity ? 0 : i + 1) {
        if (slots_[i] == 0) break;
        if (slots_[i] == key.value) return Added::Known;
    }
    if (static_cast<double>(count_ + 1) > GrowLoad * static_cast<double>(capacity) && !Grow() &&
        static_cast<double>(count_ + 1) > FullLoad * static_cast<double>(capacity))
        return Added::Full;
    capacity = slots_.size();
    std::size_t i = Home(key.value, capacity);
    while (slots_[i] != 0) i = i + 1 == capacity ? 0 : i + 1;
    slots_[i] = key.value;
    ++count_;
    return Added::New;
}

bool PositionTable::Contains(const PositionKey& key) const {
    const std::size_t capacity = slots_.size();
    if (capacity == 0) return false;
    for (std::size_t i = Home(key.value, capacity); slots_[i] != 0; i = i + 1 == capacity ? 0 : i + 1)
        if (slots_[i] == key.value) return true;
    return false;
}

void PositionTable::Clear() {
    std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
}

// Doubles, or takes what the budget leaves beside the old slots when the
// doubled table could not double again.
bool PositionTable::Grow() {
    const std::size_t old = slots_.size();
    const std::size_t budget = maxBytes_ / SlotBytes;
    // Doubling leaves room to double again only while six old tables fit.
    const std::size_t next = old * 6 <= budget ? old * 2 : (budget > old ? budget - old : 0);
    if (next <= old) return false;
    std::vector<std::uint64_t> slots(next, 0);
    for (const std::uint64_t key : slots_) {
        if (key == 0) continue;
        std::size_t i = Home(key, next);
        while (slots[i] != 0) i = i + 1 == next ? 0 : i + 1;
        slots[i] = key;
    }
    peakBytes_ = std::max(peakBytes_, (old + next) * SlotBytes);
    slots_.swap(slots);
    return true;
}
