#pragma once
// One month grid of the daily screen: 42 day cells (six weeks) under a grid
// layout, the weekday names above them, and the chosen day with its glow.
// The previous-month grid (IsLastMonth) offers every day of its month; the
// current-month grid offers the days up to today. The solved marks follow
// the status list of the draw mode picked on the screen manager.
//
// MonthDailyGO holds the day-cell views of the displayed month in day order
// (element day - 1), rebuilt at every layout; a won daily day is marked
// through it at once, even while the screen is hidden.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "session/CalendarDay.h"
#include "session/DailyDatas.h"

class DailyStatus;
class DailyUI;
class DayToggle;
class GridLayout;

class DatePicker : public Component {
public:
    static constexpr int CellCount = 42;

    DailyUI* dailyUI = nullptr;
    bool IsLastMonth = false;
    SceneObject* glowEffect = nullptr;
    std::vector<DayToggle*> DayToggles;
    Template DayToggleTemplate;
    Template DayNameLabelTemplate;
    GridLayout* DayContainer = nullptr;
    SceneObject* DayNameContainer = nullptr;
    std::string SelectedDateText;
    bool ForwardPickOnly = false;
    CalendarDay m_SelectedDate{};
    CalendarDay m_ReferenceDate{};
    CalendarDay m_DisplayDate{};
    int startDayOfWeek = 0;  // 0 = Sunday ... 6 = Saturday
    std::vector<DailyStatus*> MonthDailyGO;

    // Where the grid learns today, the status list in use and plays sounds.
    std::function<CalendarDay()> today;
    std::function<const std::vector<DayStatus>&()> statuses;
    std::function<void(const std::string&)> playSound;
    // The screen manager's chosen day follows the cell that turns on.
    std::function<void(CalendarDay)> setDayPick;

    // Once, after the player data is loaded: builds the cells and lays out
    // the month of the initial day (the previous month's last day, or today).
    void DelayStart();
    bool Started() const { return !DayToggles.empty(); }
    void DisplayMonthDays(bool refresh);
    void SetSelectedDate(CalendarDay date, bool Autopick);
    void OnDaySelected(std::optional<CalendarDay> date);
    void SetGlowEffectPos(int day);
    // A won day of the displayed month shows its mark; other days are left alone.
    void MarkDone(CalendarDay day);
    void GenerateDaysNames();

    void MonthInc_onClick();
    void MonthDec_onClick();
    void YearInc_onClick();
    void YearDec_onClick();
    void Today_onClick();
    void SwitchToSelectedDate();

    void OnEnable() override;

private:
    CalendarDay Today() const;
    void SetDayToggle(DayToggle* toggle, CalendarDay date);
    void MoveReference(int months);
};
