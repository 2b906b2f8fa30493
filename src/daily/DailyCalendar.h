#pragma once
// The rules of the daily calendar, without any view: the slot of a date, the
// status list of a draw mode, which cells of a month grid can be chosen, and
// the two day searches (the automatic choice when the screen opens, and the
// day the result screen's Continue deals after a daily win).
//
// Only the previous and the current month are ever playable; a status list
// shorter than 372 entries counts its missing slots as undone.

#include <optional>
#include <vector>

#include "session/CalendarDay.h"
#include "session/DailyDatas.h"

namespace DailyCalendar {
// (month - 1) * 31 + (day - 1): 0..371, the same for that day of every year.
int Slot(CalendarDay date);
bool IsDone(const std::vector<DayStatus>& statuses, CalendarDay date);
// Draw1Statuses for draw one, Draw3Statuses for draw three.
const std::vector<DayStatus>& Statuses(const DailyDatas& daily, bool draw1);

// How one cell of a month grid looks and reacts.
struct CellState {
    bool inMonth = false;       // the date lies in the displayed month
    bool interactable = false;  // the day can be chosen
};
// date in the grid of displayMonth. The current-month grid never offers a
// day after today's day number; forwardPickOnly also shuts past days.
CellState GetCellState(CalendarDay date, CalendarDay displayMonth, CalendarDay today, bool isLastMonth,
                       bool forwardPickOnly);
// The first of 42 cells: the first of the month moved back to the nearest
// startDayOfWeek (0 = Sunday) on or before it.
CalendarDay FirstCellDate(CalendarDay monthStart, int startDayOfWeek);

// Walks back from date: the first undone day, or date itself once the walk
// leaves the months within searchRange of date.
CalendarDay GetAutoPickDate(const std::vector<DayStatus>& statuses, CalendarDay date, int searchRange);
// After winning played: the next day when it has come (not after today), lies
// in the previous or the current month and is undone; else the latest undone day from today back to the first of the
// previous month; nothing when all of those are done.
std::optional<CalendarDay> GetContinueDay(const std::vector<DayStatus>& statuses, CalendarDay played,
                                          CalendarDay today);
// Done slots of that month's block (slots (month - 1) * 31 .. month * 31 - 1), at most 30.
int SolvedInMonth(const std::vector<DayStatus>& statuses, int month);
}  // namespace DailyCalendar
