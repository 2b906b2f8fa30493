/*
 * Answers calendar questions by two routes. Month comparisons turn a date into one running month
 * number, while day steps go through the serial day count of std::chrono, which carries over month
 * and year ends. Moving by months joins a year-month step with the month's length, and the text
 * helpers cut their words from two English tables.
 */
#include "daily/DateTimeHelpers.h"

#include <array>
#include <cstdlib>

namespace DateTimeHelpers {
namespace {
using std::chrono::sys_days;

constexpr std::array<const char*, 12> MonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> DayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// Neighbouring months differ by 1 even across a year end: December 2023 gives 2023 * 12 + 11 =
// 24287 and January 2024 gives 24288.
int MonthIndex(CalendarDay date) { return Year(date) * 12 + Month(date) - 1; }
}  // namespace

int Year(CalendarDay date) { return int(date.year()); }
int Month(CalendarDay date) { return int(unsigned(date.month())); }
int Day(CalendarDay date) { return int(unsigned(date.day())); }

CalendarDay GetYearMonthStart(CalendarDay date) { return date.year() / date.month() / 1; }

CalendarDay GetYearMonthStart(int year, int month) {
    return std::chrono::year(year) / std::chrono::month(unsigned(month)) / 1;
}

int DaysInMonth(CalendarDay date) {
    return int(unsigned(std::chrono::year_month_day_last(date.year(), date.month() / std::chrono::last).day()));
}

bool IsSameYearMonth(CalendarDay a, CalendarDay b) { return MonthIndex(a) == MonthIndex(b); }

bool IsSameYearMonth(CalendarDay a, int year, int month) { return Year(a) == year && Month(a) == month; }

bool IsSameDate(CalendarDay a, CalendarDay b) { return a == b; }

bool IsCurrentYearMonth(CalendarDay date, CalendarDay today) { return IsSameYearMonth(date, today); }

bool IsPastYearMonth(CalendarDay date, CalendarDay today) { return MonthIndex(date) < MonthIndex(today); }

bool IsFutureYearMonth(CalendarDay date, CalendarDay today) { return MonthIndex(date) > MonthIndex(today); }

bool IsPast(CalendarDay date, CalendarDay today) {
    return IsPastYearMonth(date, today) || (IsCurrentYearMonth(date, today) && Day(date) < Day(today));
}

// The addition is made on sys_days because a bare day field would not carry: 31 January plus 1
// becomes 1 February.
CalendarDay AddDays(CalendarDay date, int days) { return CalendarDay{sys_days(date) + std::chrono::days(days)}; }

CalendarDay AddMonths(CalendarDay date, int months) {
    const CalendarDay first = GetYearMonthStart(date);
    // Only year and month move here, so a date such as 31 February never arises; the day is put
    // back below.
    const auto moved = std::chrono::year_month(first.year(), first.month()) + std::chrono::months(months);
    const int last = DaysInMonth(moved / 1);
    // 31 January 2024 plus one month finds last = 29 and gives 29 February. Stepping back from
    // there gives 29 January, so the lost days do not return.
    const int day = Day(date) < last ? Day(date) : last;
    return moved / std::chrono::day(unsigned(day));
}

CalendarDay LastDayOfPreviousMonth(CalendarDay today) { return AddDays(GetYearMonthStart(today), -1); }

int MonthDifference(CalendarDay a, CalendarDay b) { return std::abs(MonthIndex(a) - MonthIndex(b)); }

int DayOfWeek(CalendarDay date) { return int(std::chrono::weekday(sys_days(date)).c_encoding()); }

std::string MonthName(CalendarDay date) {
    // An invalid month yields empty text instead of an index outside the table, and ShortMonthName
    // can still cut that.
    return date.month().ok() ? MonthNames[static_cast<size_t>(Month(date) - 1)] : "";
}

std::string ShortMonthName(CalendarDay date) { return MonthName(date).substr(0, 3); }

// The remainder lets a running column number wrap, so 7 is Sunday again. The argument must not be
// negative.
std::string ShortDayName(int dayOfWeek) { return std::string(DayNames[static_cast<size_t>(dayOfWeek % 7)]).substr(0, 3); }

std::string DayText(CalendarDay date) { return ShortMonthName(date) + " " + std::to_string(Day(date)); }
}  // namespace DateTimeHelpers
