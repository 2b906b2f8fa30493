#pragma once
// Date arithmetic of the daily calendar, stateless. "today" is passed in (the
// session's calendar day) so that a fixed day gives the same answers in tests
// and scripted runs. Month and weekday names are English.

#include <string>

#include "session/CalendarDay.h"

namespace DateTimeHelpers {
CalendarDay GetYearMonthStart(CalendarDay date);
CalendarDay GetYearMonthStart(int year, int month);
int DaysInMonth(CalendarDay date);
bool IsSameYearMonth(CalendarDay a, CalendarDay b);
bool IsSameYearMonth(CalendarDay a, int year, int month);
bool IsSameDate(CalendarDay a, CalendarDay b);
bool IsCurrentYearMonth(CalendarDay date, CalendarDay today);
// A month before today's month (any earlier year counts).
bool IsPastYearMonth(CalendarDay date, CalendarDay today);
bool IsFutureYearMonth(CalendarDay date, CalendarDay today);
// In a past month, or in this month on a day before today.
bool IsPast(CalendarDay date, CalendarDay today);

CalendarDay AddDays(CalendarDay date, int days);
// The same day of a month n months away, held to that month's last day.
CalendarDay AddMonths(CalendarDay date, int months);
CalendarDay LastDayOfPreviousMonth(CalendarDay today);
// |(year a - year b) * 12 + month a - month b|.
int MonthDifference(CalendarDay a, CalendarDay b);
// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(CalendarDay date);

int Year(CalendarDay date);
int Month(CalendarDay date);
int Day(CalendarDay date);

// "Mar", "March", "Sun".
std::string ShortMonthName(CalendarDay date);
std::string MonthName(CalendarDay date);
std::string ShortDayName(int dayOfWeek);
// "Mar 7": the abbreviated month, a blank and the day without a leading zero.
std::string DayText(CalendarDay date);
}  // namespace DateTimeHelpers
