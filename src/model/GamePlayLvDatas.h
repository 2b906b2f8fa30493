#pragma once
// One deal catalogue (0 draw one, 1 draw three).
//
// data is sorted by WinRate ascending (hardest first); a deal's position is its
// deal number. DailyIndex holds 372 deal numbers, one per calendar slot
// (month - 1) * 31 + (day - 1); slots of days a month lacks are never read.

#include <vector>

#include "model/GamePlayLvData.h"

struct GamePlayLvDatas {
    static constexpr int DailySlots = 372;

    std::vector<GamePlayLvData> data;
    std::vector<int> DailyIndex;

    static int DailySlot(int month, int day) { return (month - 1) * 31 + (day - 1); }

    template <class V> void Fields(V& v) {
        v("data", data);
        v("DailyIndex", DailyIndex);
    }
};
