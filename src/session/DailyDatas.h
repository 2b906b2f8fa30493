#pragma once
// Daily-challenge progress: one status per calendar slot and draw mode.
// The slot of month m (1..12), day d (1..31) is (m - 1) * 31 + (d - 1); slots
// 341..371 are December. Slots of days a month lacks are never used.

#include <vector>

enum class DayStatus : int { undone = 0, done = 1 };

struct DailyDatas {
    static constexpr int Slots = 372;
    static constexpr int DecemberFirstSlot = 341;

    int CurrentYear = 0;
    std::vector<DayStatus> Draw1Statuses;
    std::vector<DayStatus> Draw3Statuses;

    static int Slot(int month, int day) { return (month - 1) * 31 + (day - 1); }

    // Pads both lists with undone to 372 entries.
    void Pad();
    // Once per start: a new year clears this month to the end of November; December
    // is cleared too except in December and January (when it is last month).
    void Upkeep(int year, int month);

    template <class V> void Fields(V& v) {
        v("CurrentYear", CurrentYear);
        v("Draw1Statuses", Draw1Statuses);
        v("Draw3Statuses", Draw3Statuses);
    }
};
