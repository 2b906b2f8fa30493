/*
 * Mark and Find both rest on Probe, which walks from a key's home slot to that key or the first
 * empty slot, so slots are never emptied singly. Only Mark triggers Grow, which rehashes
 * everything and makes any slot index found earlier stale.
 */
#include "exact/PositionTable.h"

#include <algorithm>


PositionTable::PositionTable(std::size_t maxBytes) : maxBytes_(maxBytes) {
    const std::size_t slots = std::min(FirstSlots, maxBytes / SlotBytes);
    slots_.assign(slots, Slot{0, 0});
    peakBytes_ = slots * SlotBytes;
}

PositionTable::Marked PositionTable::Mark(const PositionKey& key, std::uint16_t tried) {
    const std::size_t capacity = slots_.size();
    if (capacity == 0) return {Added::Full, 0};
    std::size_t i = Probe(slots_, key.value);
    if (slots_[i].key != 0) {
        const std::uint16_t before = slots_[i].tried;
        slots_[i].tried = static_cast<std::uint16_t>(before | tried);
        return {Added::Known, before};
    }
    if (static_cast<double>(count_ + 1) > GrowLoad * static_cast<double>(capacity)) {
        // A failed Grow does not refuse the key yet: between 0.7 and 0.9 load it still goes in.
        // The 0.9 cap also keeps an empty slot, without which Probe would not end for a new key.
        if (!Grow() && static_cast<double>(count_ + 1) > FullLoad * static_cast<double>(capacity))
            return {Added::Full, 0};
        i = Probe(slots_, key.value);
    }
    slots_[i] = {key.value, tried};
    ++count_;
    return {Added::New, 0};
}

bool PositionTable::Find(const PositionKey& key, std::uint16_t& tried) const {
    if (slots_.empty()) return false;
    const Slot& slot = slots_[Probe(slots_, key.value)];
    if (slot.key == 0) return false;
    tried = slot.tried;
    return true;
}

std::size_t PositionTable::Probe(const std::vector<Slot>& slots, std::uint64_t key) {
    const std::size_t capacity = slots.size();
    std::size_t i = Home(key, capacity);
    while (slots[i].key != 0 && slots[i].key != key) i = i + 1 == capacity ? 0 : i + 1;
    return i;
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
    // With 16384 old slots and a budget of 80000, six tables do not fit, so next is 63616; from
    // there only 16384 would be left, and growth ends here.
    if (next <= old) return false;
    std::vector<Slot> slots(next, Slot{0, 0});
    for (const Slot& slot : slots_) {
        if (slot.key == 0) continue;
        slots[Probe(slots, slot.key)] = slot;
    }
    // Both tables are alive during the rehash, so the peak counts their sum.
    peakBytes_ = std::max(peakBytes_, (old + next) * SlotBytes);
    slots_.swap(slots);
    return true;
}
