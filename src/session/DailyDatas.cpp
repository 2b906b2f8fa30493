/*
 * Keeps the two per-slot status lists at full length and wipes the slots that a new year or month
 * has made stale.
 */
#include "session/DailyDatas.h"

#include <cstddef>

namespace {
void Clear(std::vector<DayStatus>& statuses, int first, int last) {
    for (int s = first; s <= last && s < static_cast<int>(statuses.size()); ++s)
        statuses[static_cast<std::size_t>(s)] = DayStatus::undone;
}
}  // namespace

void DailyDatas::Pad() {
    if (Draw1Statuses.size() < Slots) Draw1Statuses.resize(Slots, DayStatus::undone);
    if (Draw3Statuses.size() < Slots) Draw3Statuses.resize(Slots, DayStatus::undone);
}

void DailyDatas::Upkeep(int year, int month) {
    for (auto* statuses : {&Draw1Statuses, &Draw3Statuses}) {
        // In March of a new year this clears slots 62 to 340; in December the range is empty.
        if (CurrentYear != year) Clear(*statuses, (month - 1) * 31, DecemberFirstSlot - 1);
        if (month != 12 && month != 1) Clear(*statuses, DecemberFirstSlot, Slots - 1);
    }
    CurrentYear = year;
}
