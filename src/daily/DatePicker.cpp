/*
 * Lays one month at a time over a fixed set of reusable day cells and keeps the chosen date.
 * DelayStart creates the cells and must run first; after that, changing the reference month and
 * calling DisplayMonthDays repaints them. Each repaint also rebuilds MonthDailyGO, the in-month
 * cells in date order, which the glow and the solved mark use to find a day. A chosen day passes
 * through SetSelectedDate, which tells the screen to read the new date back from this grid.
 */
#include "daily/DatePicker.h"

#include "daily/DailyCalendar.h"
#include "daily/DailyStatus.h"
#include "daily/DailyUI.h"
#include "daily/DateTimeHelpers.h"
#include "daily/DayToggle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

using namespace DateTimeHelpers;

namespace {
// Days of a neighbouring month are invisible; a day of this month that cannot
// be chosen (after today) stays readable but plainly quieter than the discs.
constexpr Color UnplayableLabel{0.5f, 0.62f, 0.56f, 1};
}  // namespace

CalendarDay DatePicker::Today() const { return today ? today() : CalendarDays::LocalToday(); }

void DatePicker::DelayStart() {
    if (!DayContainer) return;
    // Cells are created once; a later call keeps them and resets the dates below.
    if (DayToggles.empty()) {
        ToggleGroup* group = DayContainer->Object().GetComponent<ToggleGroup>();
        for (int i = 0; i < CellCount; ++i) {
            SceneObject* cell = Instantiate(DayToggleTemplate, &DayContainer->Object());
            auto* toggle = cell ? cell->GetComponent<DayToggle>() : nullptr;
            if (!toggle) return;
            cell->GetTransform().SetLocalScale({1, 1, 1});
            toggle->SetGroup(group);
            toggle->ClearText();
            // The two events differ: this one changes the grid's selection and the screen, while
            // the next just reports the date through setDayPick.
            toggle->onDateSelected.AddListener([this](std::optional<CalendarDay> date) { OnDaySelected(date); });
            toggle->onTurnedOn.AddListener([this](CalendarDay date) {
                if (setDayPick) setDayPick(date);
            });
            DayToggles.push_back(toggle);
        }
        GenerateDaysNames();
    }
    const CalendarDay now = Today();
    // On 10 May the previous month's grid starts at 30 April with 1 April as its reference, and
    // the current one at 10 May with 1 May.
    m_SelectedDate = IsLastMonth ? LastDayOfPreviousMonth(now) : now;
    SelectedDateText = DayText(m_SelectedDate);
    m_ReferenceDate = GetYearMonthStart(m_SelectedDate);
    DisplayMonthDays(true);
}

void DatePicker::OnEnable() {
    // Repaints on showing, so the marks match statuses that changed while the grid was hidden.
    if (Started()) DisplayMonthDays(true);
}

void DatePicker::DisplayMonthDays(bool refresh) {
    if (!Started()) return;
    // A month already on display is not repainted unless the caller forces it, as it must when the
    // statuses changed but the month did not.
    if (!refresh && IsSameYearMonth(m_DisplayDate, m_ReferenceDate)) return;
    m_DisplayDate = m_ReferenceDate;
    // Emptied here and refilled by SetDayToggle in date order. Cells of neighbouring months are
    // not added, so day 1 sits at index 0 and day 14 at index 13.
    MonthDailyGO.clear();
    CalendarDay date = DailyCalendar::FirstCellDate(GetYearMonthStart(m_ReferenceDate), startDayOfWeek);
    for (DayToggle* toggle : DayToggles) {
        SetDayToggle(toggle, date);
        date = AddDays(date, 1);
    }
}

void DatePicker::SetDayToggle(DayToggle* toggle, CalendarDay date) {
    const CalendarDay now = Today();
    const DailyCalendar::CellState state =
        DailyCalendar::GetCellState(date, m_ReferenceDate, now, IsLastMonth, ForwardPickOnly);
    toggle->SetInteractable(state.interactable);
    auto* view = toggle->Object().GetComponent<DailyStatus>();
    if (view) {
        view->dateTime = date;
        // Cells are reused, so the background and mark are set afresh before the exceptions below.
        if (view->BG) view->BG->SetActive(true);
        const bool done = statuses && DailyCalendar::IsDone(statuses(), date);
        if (done) view->ChangetoDoneCheckMark();
        else view->ChangetoUndoneCheckMark();
        if (!state.interactable) {
            if (view->BG) view->BG->SetActive(false);
            // Resetting the mark also turns the number opaque white, so the label's colour has to
            // be set after it. With today the 10th, the 11th ends up readable without a disc,
            // while a neighbouring month's number becomes transparent.
            view->ChangetoUndoneCheckMark();
            if (view->Label) view->Label->SetColor(state.inMonth ? UnplayableLabel : Color{1, 1, 1, 0});
        }
    }
    toggle->Object().SetName("Day Toggle (" + DayText(date) + ")");
    toggle->SetText(std::to_string(Day(date)));
    toggle->SetDate(date, now);
    // Cells of neighbouring months are invisible, today's included.
    if (!state.inMonth)
        if (SceneObject* marker = toggle->Object().Find("Today Marker")) marker->SetActive(false);
    // Not notified, so a repaint does not count as choosing the day again.
    toggle->SetIsOnWithoutNotify(date == m_SelectedDate);
    if (state.inMonth && view) MonthDailyGO.push_back(view);
}

void DatePicker::SetSelectedDate(CalendarDay date, bool Autopick) {
    m_SelectedDate = date;
    m_ReferenceDate = GetYearMonthStart(date);
    DisplayMonthDays(false);
    SelectedDateText = DayText(date);
    // The date and its text are set before this call because the screen reads both straight back
    // from the grid.
    if (dailyUI) dailyUI->SetSelectedDate(IsLastMonth);
    if (!Autopick) {
        if (playSound) playSound("Toggle");
        return;
    }
    // An automatic pick has no press behind it, and a pick within the displayed month was not
    // repainted above. Moving from the 10th to the 8th therefore needs the old toggle cleared and
    // the new one set here.
    for (DayToggle* toggle : DayToggles) toggle->SetIsOnWithoutNotify(false);
    for (DayToggle* toggle : DayToggles)
        if (toggle->m_dateTime && *toggle->m_dateTime == date) toggle->SetIsOnWithoutNotify(true);
}

void DatePicker::OnDaySelected(std::optional<CalendarDay> date) {
    if (!date) return;
    SetSelectedDate(*date, false);
    // Comes after SetSelectedDate, which may switch months and so rebuild the list the glow looks
    // the day up in.
    SetGlowEffectPos(Day(*date));
}

void DatePicker::SetGlowEffectPos(int day) {
    // Days count from 1, and one beyond the cells listed leaves the glow where it is.
    if (!glowEffect || day < 1 || day > static_cast<int>(MonthDailyGO.size())) return;
    SceneObject& cell = MonthDailyGO[static_cast<size_t>(day - 1)]->Object();
    // One glow object is shared and moves from cell to cell, placed first among the new cell's
    // children.
    glowEffect->SetParent(&cell, false);
    glowEffect->GetTransform().SetLocalPosition({0, 0, 0});
    glowEffect->SetAsFirstSibling();
    glowEffect->SetActive(true);
}

void DatePicker::MarkDone(CalendarDay day) {
    // Only the month on display has cells to mark; other days are left to a later repaint from the
    // statuses.
    if (!IsSameYearMonth(day, m_DisplayDate)) return;
    const auto index = static_cast<size_t>(Day(day) - 1);
    if (index < MonthDailyGO.size()) MonthDailyGO[index]->ChangetoDoneCheckMark();
}

void DatePicker::GenerateDaysNames() {
    if (!DayNameContainer || !DayNameLabelTemplate) return;
    for (int i = 0; i < 7; ++i) {
        // Wraps round the week: a start day of 1 gives 1 to 6 and then 0.
        const std::string name = ShortDayName((startDayOfWeek + i) % 7);
        SceneObject* label = Instantiate(DayNameLabelTemplate, DayNameContainer);
        if (!label) return;
        label->SetName("Day Name Label (" + name + ")");
        if (auto* text = label->GetComponentInChildren<Text>(true)) text->SetText(name);
    }
}

void DatePicker::MoveReference(int months) {
    // Browsing moves the reference month alone; the chosen date stays, so SwitchToSelectedDate can
    // return to it.
    m_ReferenceDate = GetYearMonthStart(AddMonths(m_ReferenceDate, months));
    DisplayMonthDays(false);
}

void DatePicker::MonthInc_onClick() { MoveReference(1); }

void DatePicker::YearInc_onClick() { MoveReference(12); }

void DatePicker::MonthDec_onClick() {
    // When only forward picks are allowed, stepping back needs a future month on display: with
    // today in May, June steps back to May and May stays.
    if (ForwardPickOnly && !IsFutureYearMonth(m_ReferenceDate, Today())) return;
    MoveReference(-1);
}

void DatePicker::YearDec_onClick() {
    if (ForwardPickOnly && !IsFutureYearMonth(m_ReferenceDate, Today())) return;
    MoveReference(-12);
}

void DatePicker::Today_onClick() {
    // Shows today's month without choosing today.
    m_ReferenceDate = GetYearMonthStart(Today());
    DisplayMonthDays(false);
}

void DatePicker::SwitchToSelectedDate() {
    m_ReferenceDate = GetYearMonthStart(m_SelectedDate);
    DisplayMonthDays(false);
}
