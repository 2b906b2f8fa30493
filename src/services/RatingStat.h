#pragma once
// The rating record, one JSON line in "/ratingStat.data". Records of another
// version are replaced by these defaults. The mode and pop-up flags are kept
// for the record's form; nothing reads them.

struct RatingStat {
    static constexpr int CurrentVersion = 1;

    int version = CurrentVersion;
    bool isRated = false;  // the player accepted the "Rate Us" pop-up
    int GamePlayed = 0;    // new deals counted while not rated
    bool RandomMode = false;
    bool WinningMode = false;
    bool DailyMode = false;
    bool VegasMode = false;
    bool GamePlayedPopup = false;
    bool GameModePopup = false;
    bool TrophyPopup = false;

    template <class V> void Fields(V& v) {
        v("version", version);
        v("isRated", isRated);
        v("GamePlayed", GamePlayed);
        v("RandomMode", RandomMode);
        v("WinningMode", WinningMode);
        v("DailyMode", DailyMode);
        v("VegasMode", VegasMode);
        v("GamePlayedPopup", GamePlayedPopup);
        v("GameModePopup", GameModePopup);
        v("TrophyPopup", TrophyPopup);
    }
};
