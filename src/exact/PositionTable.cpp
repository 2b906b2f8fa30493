#include "exact/PositionTable.h"

#include <algorithm>


PositionTable::PositionTable(std::size_t maxBytes) : maxBytes_(maxBytes) {
    const std::size_t slots = std::min(FirstSlots, maxBytes / SlotBytes);
    slots_.assign(slots, Slot{0, 0});
    peakBytes_ = slots * SlotBytes;
}

PositionTable::Marked PositionTable::Mark(const PositionKey& key, std::uint16_t tried) {
    std::size_t capacity = slots_.size();
    if (capacity == 0) return {Added::Full, 0};
    std::size_t i = Home(key.value, capacity);
    for (; slots_[i].key != 0; i = i + 1 == capacity ? 0 : i + 1) {
        if (slots_[i].key != key.value) continue;
        const std::uint16_t before = slots_[i].tried;
        slots_[i].tried = static_cast<std::uint16_t>(before | tried);
        return {Added::Known, before};
    }
    if (static_cast<double>(count_ + 1) > GrowLoad * static_cast<double>(capacity)) {
        if (!Grow() && static_cast<double>(count_ + 1) > FullLoad * static_cast<double>(capacity))
            return {Added::Full, 0};
        capacity = slots_.size();
        i = Home(key.value, capacity);
        while (slots_[i].key != 0) i = i + 1 == capacity ? 0 : i + 1;
    }
    slots_[i] = {key.value, tried};
    ++count_;
    return {Added::New, 0};
}

bool PositionTable::Find(const PositionKey& key, std::uint16_t& tried) const {
    const std::size_t capacity = slots_.size();
    if (capacity == 0) return false;
    for (std::size_t i = Home(key.value, capacity); slots_[i].key != 0; i = i + 1 == capacity ? 0 : i + 1) {
        if (slots_[i].key != key.value) continue;
        tried = slots_[i].tried;
        return true;
    }
    return false;
}

void PositionTable::Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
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
    std::vector<Slot> slots(next, Slot{0, 0});
    for (const Slot& slot : slots_) {
        if (slot.key == 0) continue;
        std::size_t i = Home(slot.key, next);
        while (slots[i].key != 0) i = i + 1 == next ? 0 : i + 1;
        slots[i] = slot;
    }
    peakBytes_ = std::max(peakBytes_, (old + next) * SlotBytes);
    slots_.swap(slots);
    return true;
}
