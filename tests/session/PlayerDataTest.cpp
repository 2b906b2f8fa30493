/*
 * Checks the player's records as plain values, without files or an engine: how a finished game is
 * added to them, what a reset leaves standing, and which daily marks the calendar upkeep clears.
 */
#include <gtest/gtest.h>

#include "session/PlayerStat.h"

// The first win sets every record, whatever the empty ones held. The lost game beats all three
// with 50 moves, 100 seconds and 2000 points, yet adds only to the count and the time.
TEST(DrawStatAdd, AWonGameSetsTheRecordsALostOneOnlyCounts) {
    DrawStat stats;
    DrawStat won{1, 1, 900, 120, 300, 300};
    stats.add(won, true);
    EXPECT_EQ(stats.FewestMove, 120);
    EXPECT_EQ(stats.FastestWin, 300);
    EXPECT_EQ(stats.HighScore, 900);

    DrawStat lost{1, 0, 2000, 50, 100, 100};
    stats.add(lost, false);
    EXPECT_EQ(stats.GamesPlayed, 2);
    EXPECT_EQ(stats.GamesWon, 1);
    EXPECT_EQ(stats.TotalTime, 400);
    EXPECT_EQ(stats.FewestMove, 120);
    EXPECT_EQ(stats.FastestWin, 300);
    EXPECT_EQ(stats.HighScore, 900);

    // Better in moves alone, so each record must be compared on its own.
    DrawStat better{1, 1, 500, 90, 400, 400};
    stats.add(better, true);
    EXPECT_EQ(stats.FewestMove, 90);
    EXPECT_EQ(stats.FastestWin, 300);
    EXPECT_EQ(stats.HighScore, 900);
}

TEST(PlayerStat, ResetStatsKeepsSettingsDailyProgressAndUnlocks) {
    PlayerStat stat = PlayerStat::FirstStart();
    stat.Draw1.GamesPlayed = 4;
    stat.Vegas.MoneyCost = -104;
    stat.Draw3RandomWinRate = 25;
    stat.Trophy = 3;
    stat.AnimatedBgUnlock = {2};
    stat.setting.LeftHand = true;
    // Gives the lists their full length, so that slot 5 exists before it is written.
    stat.dailyDatas.Pad();
    stat.dailyDatas.Draw1Statuses[5] = DayStatus::done;
    stat.ResetStats();
    EXPECT_EQ(stat.Draw1.GamesPlayed, 0);
    EXPECT_EQ(stat.Vegas.MoneyCost, 0);
    EXPECT_EQ(stat.Draw1RandomWinRate, 60);
    EXPECT_EQ(stat.Draw3RandomWinRate, 60);
    EXPECT_EQ(stat.Trophy, 3);
    EXPECT_EQ(stat.AnimatedBgUnlock, std::vector<int>{2});
    EXPECT_TRUE(stat.setting.LeftHand);
    EXPECT_EQ(stat.dailyDatas.Draw1Statuses[5], DayStatus::done);
}

// Each month has 31 slots, so March starts at 2 * 31 = 62 and December covers 341 to 371.
TEST(CalendarUpkeep, ANewYearClearsFromThisMonthAndDecemberOnlyWhenItIsNotLastMonth) {
    struct Case {
        int storedYear, year, month;
        int firstCleared, lastCleared;  // of slots 0..340
        bool decemberCleared;
    } cases[] = {
        {2025, 2026, 3, 62, 340, true},    // 10 March of a new year
        {2025, 2026, 1, 0, 340, false},    // 5 January: December is last month
        {2026, 2026, 3, -1, -1, true},     // same year: only December
        {2026, 2026, 12, -1, -1, false},   // December itself stays
    };
    for (const auto& c : cases) {
        DailyDatas daily;
        daily.CurrentYear = c.storedYear;
        daily.Pad();
        daily.Draw1Statuses.assign(372, DayStatus::done);
        daily.Draw3Statuses.assign(372, DayStatus::done);
        daily.Upkeep(c.year, c.month);
        for (int s = 0; s < 372; ++s) {
            // December follows its own flag. A range of -1 to -1 matches no slot and so means
            // nothing is cleared.
            bool cleared = s >= 341 ? c.decemberCleared : (s >= c.firstCleared && s <= c.lastCleared);
            auto expected = cleared ? DayStatus::undone : DayStatus::done;
            ASSERT_EQ(daily.Draw1Statuses[s], expected) << "slot " << s << " month " << c.month;
            ASSERT_EQ(daily.Draw3Statuses[s], expected) << "slot " << s << " month " << c.month;
        }
        EXPECT_EQ(daily.CurrentYear, c.year);
    }
}
