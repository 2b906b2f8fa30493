#include <gtest/gtest.h>

#include "daily/DailyCalendar.h"
#include "daily/DateTimeHelpers.h"

namespace {
using namespace std::chrono;

CalendarDay Day(int y, int m, int d) { return year(y) / month(unsigned(m)) / day(unsigned(d)); }

std::vector<DayStatus> Statuses(std::initializer_list<CalendarDay> done) {
    std::vector<DayStatus> list(DailyDatas::Slots, DayStatus::undone);
    for (CalendarDay d : done) list[static_cast<size_t>(DailyCalendar::Slot(d))] = DayStatus::done;
    return list;
}

// Every day from first to last (inclusive) solved.
std::vector<DayStatus> SolvedRange(CalendarDay first, CalendarDay last) {
    std::vector<DayStatus> list(DailyDatas::Slots, DayStatus::undone);
    for (CalendarDay d = first; sys_days(d) <= sys_days(last); d = DateTimeHelpers::AddDays(d, 1))
        list[static_cast<size_t>(DailyCalendar::Slot(d))] = DayStatus::done;
    return list;
}
}  // namespace

TEST(DailyCalendar, SlotsAreFixedPerMonthAndDayWhateverTheYear) {
    struct Case {
        CalendarDay date;
        int slot;
    };
    for (Case c : {Case{Day(2026, 1, 1), 0}, Case{Day(2026, 1, 31), 30}, Case{Day(2026, 2, 1), 31},
                   Case{Day(2024, 2, 29), 59}, Case{Day(2028, 2, 29), 59}, Case{Day(2026, 3, 1), 62},
                   Case{Day(2026, 12, 31), 371}})
        EXPECT_EQ(DailyCalendar::Slot(c.date), c.slot) << DateTimeHelpers::DayText(c.date);
}

TEST(DailyCalendar, OnlyDaysUpToTodayOfTheTwoMonthsCanBeChosenAcrossANewYear) {
    const CalendarDay today = Day(2026, 1, 10);
    const CalendarDay december = Day(2025, 12, 1);
    const CalendarDay january = Day(2026, 1, 1);
    struct Case {
        CalendarDay date;
        CalendarDay month;
        bool isLastMonth;
        bool inMonth;
        bool interactable;
    };
    for (Case c : {Case{Day(2025, 12, 1), december, true, true, true},
                   Case{Day(2025, 12, 31), december, true, true, true},
                   Case{Day(2025, 11, 30), december, true, false, false},
                   Case{Day(2026, 1, 1), december, true, false, false},
                   Case{Day(2026, 1, 10), january, false, true, true},
                   Case{Day(2026, 1, 11), january, false, true, false},
                   Case{Day(2025, 12, 31), january, false, false, false}}) {
        const auto state = DailyCalendar::GetCellState(c.date, c.month, today, c.isLastMonth, false);
        EXPECT_EQ(state.inMonth, c.inMonth) << DateTimeHelpers::DayText(c.date);
        EXPECT_EQ(state.interactable, c.interactable) << DateTimeHelpers::DayText(c.date);
    }
    EXPECT_FALSE(DailyCalendar::GetCellState(Day(2026, 1, 9), january, today, false, true).interactable);
}

TEST(DailyCalendar, TheGridStartsOnTheChosenWeekdayOnOrBeforeTheFirst) {
    // 1 March 2026 is a Sunday.
    EXPECT_EQ(DailyCalendar::FirstCellDate(Day(2026, 3, 1), 1), Day(2026, 2, 23));
    EXPECT_EQ(DailyCalendar::FirstCellDate(Day(2026, 3, 1), 0), Day(2026, 3, 1));
    EXPECT_EQ(DailyCalendar::FirstCellDate(Day(2026, 4, 1), 0), Day(2026, 3, 29));
}

TEST(DailyCalendar, TheAutomaticChoiceIsTheLatestUnsolvedDayWithinTheRange) {
    const CalendarDay today = Day(2026, 3, 10);
    EXPECT_EQ(DailyCalendar::GetAutoPickDate(Statuses({}), today, 1), today);
    // This month solved up to today, the 20th of last month not, later days solved.
    auto list = SolvedRange(Day(2026, 2, 21), today);
    EXPECT_EQ(DailyCalendar::GetAutoPickDate(list, today, 1), Day(2026, 2, 20));
    // Everything of both months solved: today itself.
    list = SolvedRange(Day(2026, 2, 1), today);
    EXPECT_EQ(DailyCalendar::GetAutoPickDate(list, today, 1), today);
    // Range 0 from the last of February looks at February only.
    EXPECT_EQ(DailyCalendar::GetAutoPickDate(list, Day(2026, 2, 28), 0), Day(2026, 2, 28));
}

TEST(DailyCalendar, ContinueGoesToTheNextUnsolvedDayOrNowhere) {
    const CalendarDay today = Day(2026, 3, 10);
    // Won yesterday, today unsolved: today.
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({Day(2026, 3, 9)}), Day(2026, 3, 9), today), today);
    // Won the 4th, the 5th unsolved: the 5th.
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({Day(2026, 3, 4)}), Day(2026, 3, 4), today), Day(2026, 3, 5));
    // Won today: tomorrow has not come, so the latest unsolved day before it.
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({today}), today, today), Day(2026, 3, 9));
    // Across the year: won 31 December, 1 January unsolved.
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({Day(2025, 12, 31)}), Day(2025, 12, 31), Day(2026, 1, 5)),
              Day(2026, 1, 1));
    // Everything of this and the previous month solved: nothing.
    EXPECT_EQ(DailyCalendar::GetContinueDay(SolvedRange(Day(2026, 2, 1), today), Day(2026, 3, 9), today),
              std::nullopt);
}

TEST(DailyCalendar, ContinueNeverOffersADayOutsideTheTwoPlayableMonths) {
    // A saved January game won in March: the 6th of January cannot be played any more.
    const CalendarDay today = Day(2026, 3, 10);
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({Day(2026, 1, 5)}), Day(2026, 1, 5), today), today);
}

TEST(DailyCalendar, TheMonthsProgressCountsItsBlockAndStopsAtThirty) {
    auto list = SolvedRange(Day(2026, 1, 1), Day(2026, 1, 31));
    EXPECT_EQ(DailyCalendar::SolvedInMonth(list, 1), 30);
    EXPECT_EQ(DailyCalendar::SolvedInMonth(list, 2), 0);
    EXPECT_EQ(DailyCalendar::SolvedInMonth(Statuses({Day(2026, 12, 31), Day(2026, 12, 1)}), 12), 2);
    EXPECT_EQ(DailyCalendar::SolvedInMonth({}, 3), 0);
}
