#include "exact/PositionTable.h"

#include <algorithm>

PositionTable::PositionTable(std::size_t maxBytes) : maxBytes_(maxBytes) {
    const std::size_t slots = std::min(FirstSlots, maxBytes / SlotBytes);
    keys_.assign(slots, 0);
    tried_.assign(slots, 0);
    peakBytes_ = slots * SlotBytes;
}

PositionTable::Marked PositionTable::Mark(const PositionKey& key, std::uint16_t tried) {
    std::size_t capacity = keys_.size();
    if (capacity == 0) return {Added::Full, 0};
    std::size_t i = Home(key.value, capacity);
    for (; keys_[i] != 0; i = i + 1 == capacity ? 0 : i + 1) {
        if (keys_[i] != key.value) continue;
        const std::uint16_t before = tried_[i];
        tried_[i] = static_cast<std::uint16_t>(before | tried);
        return {Added::Known, before};
    }
    if (static_cast<double>(count_ + 1) > GrowLoad * static_cast<double>(capacity)) {
        if (!Grow() && static_cast<double>(count_ + 1) > FullLoad * static_cast<double>(capacity))
            return {Added::Full, 0};
        capacity = keys_.size();
        i = Home(key.value, capacity);
        while (keys_[i] != 0) i = i + 1 == capacity ? 0 : i + 1;
    }
    keys_[i] = key.value;
    tried_[i] = tried;
    ++count_;
    return {Added::New, 0};
}

void PositionTable::Clear() {
    std::fill(keys_.begin(), keys_.end(), 0);
    std::fill(tried_.begin(), tried_.end(), 0);
    count_ = 0;
}

// Doubles, or takes what the budget leaves beside the old slots when the
// doubled table could not double again.
bool PositionTable::Grow() {
    const std::size_t old = keys_.size();
    const std::size_t budget = maxBytes_ / SlotBytes;
    // Doubling leaves room to double again only while six old tables fit.
    const std::size_t next = old * 6 <= budget ? old * 2 : (budget > old ? budget - old : 0);
    if (next <= old) return false;
    std::vector<std::uint64_t> keys(next, 0);
    std::vector<std::uint16_t> tried(next, 0);
    for (std::size_t k = 0; k < old; ++k) {
        if (keys_[k] == 0) continue;
        std::size_t i = Home(keys_[k], next);
        while (keys[i] != 0) i = i + 1 == next ? 0 : i + 1;
        keys[i] = keys_[k];
        tried[i] = tried_[k];
    }
    peakBytes_ = std::max(peakBytes_, (old + next) * SlotBytes);
    keys_.swap(keys);
    tried_.swap(tried);
    return true;
}
