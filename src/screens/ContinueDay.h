#pragma once
// The day the result screen's Continue button deals after a daily win: the
// day after the played one when it has come and is unsolved, otherwise the
// latest unsolved day from today back to the first of the previous month.
// Nothing when every such day is solved (the button is then hidden).

#include <optional>
#include <vector>

#include "session/CalendarDay.h"
#include "session/DailyDatas.h"

// statuses: the daily status list of the draw mode played (a slot it lacks counts as undone).
std::optional<CalendarDay> GetContinueDay(const std::vector<DayStatus>& statuses, CalendarDay played,
                                          CalendarDay today);
