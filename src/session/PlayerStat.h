#pragma once
// The player record kept in player.data: statistics, daily progress, trophies,
// unlocks and settings.

#include <string>
#include <vector>

#include "session/DailyDatas.h"
#include "session/DrawStat.h"
#include "session/Setting.h"
#include "session/VegasStat.h"

struct PlayerStat {
    // The data version this build writes; a file with a lower one is migrated.
    static constexpr int CurrentVersion = 1;
    static constexpr int StartWinRate = 60;

    int version = 0;
    std::string playerID;
    DrawStat Draw1;
    DrawStat Draw3;
    VegasStat Vegas;
    DailyDatas dailyDatas;
    std::vector<int> AnimatedBgUnlock;
    int Trophy = 0;
    int Draw1RandomWinRate = 0;  // adaptive win-rate targets for choosing deals
    int Draw3RandomWinRate = 0;
    Setting setting;

    // The running record of a first start.
    static PlayerStat FirstStart() {
        PlayerStat stat;
        stat.version = CurrentVersion;
        stat.Draw1RandomWinRate = StartWinRate;
        stat.Draw3RandomWinRate = StartWinRate;
        return stat;
    }

    // New zero statistics and both targets back to the start; the rest stays.
    void ResetStats() {
        Draw1 = {};
        Draw3 = {};
        Vegas = {};
        Draw1RandomWinRate = StartWinRate;
        Draw3RandomWinRate = StartWinRate;
    }

    template <class V> void Fields(V& v) {
        v("version", version);
        v("playerID", playerID);
        v("Draw1", Draw1);
        v("Draw3", Draw3);
        v("Vegas", Vegas);
        v("dailyDatas", dailyDatas);
        v("AnimatedBgUnlock", AnimatedBgUnlock);
        v("Trophy", Trophy);
        v("Draw1RandomWinRate", Draw1RandomWinRate);
        v("Draw3RandomWinRate", Draw3RandomWinRate);
        v("setting", setting);
    }
};
