/*
 * Answers each calendar question from the dates and status list passed in, keeping no state. Done
 * checks go through Slot and IsDone, and the searches step back a day at a time until an undone
 * day or the month limit stops them.
 */
#include "daily/DailyCalendar.h"

#include <algorithm>

#include "daily/DateTimeHelpers.h"

namespace DailyCalendar {
using namespace DateTimeHelpers;

int Slot(CalendarDay date) { return DailyDatas::Slot(Month(date), Day(date)); }

bool IsDone(const std::vector<DayStatus>& statuses, CalendarDay date) {
    const auto slot = static_cast<size_t>(Slot(date));
    return slot < statuses.size() && statuses[slot] == DayStatus::done;
}

const std::vector<DayStatus>& Statuses(const DailyDatas& daily, bool draw1) {
    return draw1 ? daily.Draw1Statuses : daily.Draw3Statuses;
}

CellState GetCellState(CalendarDay date, CalendarDay displayMonth, CalendarDay today, bool isLastMonth,
                       bool forwardPickOnly) {
    CellState state;
    state.inMonth = IsSameYearMonth(date, displayMonth);
    state.interactable = state.inMonth && !(forwardPickOnly && IsPast(date, today));
    // Comparing day numbers is enough, because cells of other months are already shut: with today
    // the 10th, the 11th is refused.
    if (!isLastMonth && Day(date) > Day(today)) state.interactable = false;
    return state;
}

CalendarDay FirstCellDate(CalendarDay monthStart, int startDayOfWeek) {
    // A month starting on Sunday (0) in a week starting on Monday (1) gives -1, then 6 days back.
    int back = DayOfWeek(monthStart) - startDayOfWeek;
    if (back < 0) back += 7;
    return AddDays(monthStart, -back);
}

CalendarDay GetAutoPickDate(const std::vector<DayStatus>& statuses, CalendarDay date, int searchRange) {
    // A range of 0 stays within date's own month, 1 adds the month before.
    for (CalendarDay day = date; MonthDifference(date, day) <= searchRange; day = AddDays(day, -1))
        if (!IsDone(statuses, day)) return day;
    return date;
}

std::optional<CalendarDay> GetContinueDay(const std::vector<DayStatus>& statuses, CalendarDay played,
                                          CalendarDay today) {
    // The next day counts only when it can be played: it has come, and lies in
    // the previous or the current month (a game saved long ago may be older).
    const CalendarDay next = AddDays(played, 1);
    const bool playable = std::chrono::sys_days(next) <= std::chrono::sys_days(today) && MonthDifference(today, next) <= 1;
    if (playable && !IsDone(statuses, next)) return next;
    for (CalendarDay day = today; MonthDifference(today, day) <= 1; day = AddDays(day, -1))
        if (!IsDone(statuses, day)) return day;
    return std::nullopt;
}

int SolvedInMonth(const std::vector<DayStatus>& statuses, int month) {
    // March starts at slot 62 and ends at 92.
    const int first = (month - 1) * 31;
    int count = 0;
    for (int slot = first; slot < first + 31 && slot < static_cast<int>(statuses.size()); ++slot)
        if (statuses[static_cast<size_t>(slot)] == DayStatus::done) ++count;
    // A fully solved month of 31 days therefore counts as 30.
    return std::clamp(count, 0, 30);
}
}  // namespace DailyCalendar
