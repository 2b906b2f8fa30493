/*
 * Looks up days in the status list by a slot made from month and day alone, so the year plays no
 * part in whether a day counts as undone.
 */
#include "screens/ContinueDay.h"

#include <cstdlib>

namespace {
bool Undone(const std::vector<DayStatus>& statuses, CalendarDay day) {
    const int slot = DailyDatas::Slot(int(unsigned(day.month())), int(unsigned(day.day())));
    return static_cast<size_t>(slot) >= statuses.size() || statuses[static_cast<size_t>(slot)] == DayStatus::undone;
}

int MonthsBetween(CalendarDay a, CalendarDay b) {
    // Counts calendar months, not days: January 2025 and December 2024 give 12 + 1 - 12 = 1.
    return std::abs((int(a.year()) - int(b.year())) * 12 + int(unsigned(a.month())) - int(unsigned(b.month())));
}
}  // namespace

std::optional<CalendarDay> GetContinueDay(const std::vector<DayStatus>& statuses, CalendarDay played,
                                          CalendarDay today) {
    using std::chrono::days;
    using std::chrono::sys_days;
    const CalendarDay next{sys_days(played) + days(1)};
    if (sys_days(next) <= sys_days(today) && Undone(statuses, next)) return next;
    // From 15 March the walk goes back through 1 February; 31 January is two months away and ends
    // it.
    for (CalendarDay day = today; MonthsBetween(today, day) <= 1; day = CalendarDay{sys_days(day) - days(1)})
        if (Undone(statuses, day)) return day;
    return std::nullopt;
}
