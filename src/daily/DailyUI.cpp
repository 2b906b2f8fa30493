/*
 * Drives a two-month challenge screen from the saved status lists and the draw pick held in the
 * links. A page change, a draw tab or a day chosen in a grid ends in UpdateInfo, which reads the
 * grid's chosen date, refreshes the texts and bar, and stores the day as the links' pick. The last
 * grid to pass through it therefore decides what the play button text and difficulty describe.
 * Both grids must be started before any of this has an effect.
 */
#include "daily/DailyUI.h"

#include <string>

#include "daily/DailyCalendar.h"
#include "daily/DatePicker.h"
#include "daily/DateTimeHelpers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/Async.h"
#include "services/TrackingLog.h"

using namespace DateTimeHelpers;

namespace {
constexpr Color SolvedTint{1, 1, 1, 1};
constexpr Color UnsolvedTint{0.75f, 0.75f, 0.75f, 1};

// Keeps the alpha a text already has while taking the tint's colour.
void Tint(Text* text, Color tint) {
    if (text) text->SetColor(tint.WithAlpha(text->GetColor().a));
}
}  // namespace

// --- Start-up and showing -----------------------------------------------------------------

const std::vector<DayStatus>& DailyUI::Statuses() const {
    // The draw pick is read at each call, so a result fetched before the pick changes belongs to
    // the other mode.
    return DailyCalendar::Statuses(links_.Player().dailyDatas, links_.Draw1Pick());
}

CalendarDay DailyUI::Today() const { return links_.Today(); }

void DailyUI::Start() {
    // The handle lets the queued call do nothing if this component is gone by the time it runs.
    Handle<DailyUI> self(this);
    Async::Call([self] {
        if (self) self->updateLastMonthInfo();
    });
}

void DailyUI::StartCalendars() {
    for (DatePicker* grid : {lastMonthCalender, currentMonthCalender})
        if (grid) grid->DelayStart();
}

void DailyUI::OnEnable() {
    // The previous month's grid stands for both here, since StartCalendars starts the two
    // together.
    if (lastMonthCalender && !lastMonthCalender->Started()) StartCalendars();
    if (TrophyText) TrophyText->SetText(std::to_string(links_.Player().Trophy));
    ShowDrawTabs();
    Handle<DailyUI> self(this);
    Async::Call([self] {
        if (self) self->updateStarSlider(!self->toggles.empty() && self->toggles[0]->IsOn());
    });
    StartRoutine(AutoPickDate());
}

void DailyUI::ShowDrawTabs() {
    const bool draw1 = links_.Draw1Pick();
    // Set without notifying, so restoring the stored pick does not act like a press, which would
    // save the pick again and play the sound.
    if (draw1Tab) draw1Tab->SetIsOnWithoutNotify(draw1);
    if (draw3Tab) draw3Tab->SetIsOnWithoutNotify(!draw1);
}

void DailyUI::MarkDailyDone(CalendarDay day) {
    // Any day outside the current month goes to the previous month's grid, which ignores it unless
    // it is showing that day's month.
    DatePicker* grid = IsCurrentYearMonth(day, Today()) ? currentMonthCalender : lastMonthCalender;
    if (grid) grid->MarkDone(day);
}

// The day chosen on showing; the grid set last describes the screen's day.
Routine DailyUI::AutoPickDate() {
    co_await NextFrame();
    if (!lastMonthCalender || !currentMonthCalender || !currentMonthCalender->Started()) co_return;
    const CalendarDay now = Today();
    const std::vector<DayStatus>& statuses = Statuses();
    const CalendarDay d = DailyCalendar::GetAutoPickDate(statuses, now, 1);
    if (IsCurrentYearMonth(d, now)) {
        ScrollTo(1);
        // The hidden page gets a day as well, searched from the end of its own month. With today
        // 10 May and 8 May unsolved, April is set first and May second, so the screen ends up
        // describing 8 May.
        const CalendarDay e = DailyCalendar::GetAutoPickDate(statuses, LastDayOfPreviousMonth(now), 0);
        lastMonthCalender->SetSelectedDate(e, true);
        lastMonthCalender->SetGlowEffectPos(Day(e));
        currentMonthCalender->SetSelectedDate(d, true);
        currentMonthCalender->SetGlowEffectPos(Day(d));
    } else {
        ScrollTo(0);
        // Nothing is left to solve this month, so its grid rests on today. It is set before the
        // previous month's grid, because the later call decides the day shown and stored.
        currentMonthCalender->SetSelectedDate(now, true);
        currentMonthCalender->SetGlowEffectPos(Day(now));
        lastMonthCalender->SetSelectedDate(d, true);
        lastMonthCalender->SetGlowEffectPos(Day(d));
    }
}

// --- Pages and tabs ---------------------------------------------------------------------

void DailyUI::ScrollTo(int page) {
    if (horizontalScrollSnap) horizontalScrollSnap->GoToPage(page);
    // Called directly, so the tab, title and day information follow even when there is no scroll
    // view.
    OnChange(page);
}

void DailyUI::OnDraw1Click() {
    TrackingLog::Instance().SendScreenFlow("scr_ap_dailychallenge_lastmonth");
    ScrollTo(0);
}

void DailyUI::OnDraw3Click() {
    TrackingLog::Instance().SendScreenFlow("scr_ap_dailychallenge_nextmonth");
    ScrollTo(1);
}

void DailyUI::OnChange(int index) {
    if (index < 0 || index > 1) return;
    // The tab is marked without notifying, so its own click handling cannot scroll again and lead
    // back here.
    if (static_cast<size_t>(index) < toggles.size() && toggles[static_cast<size_t>(index)])
        toggles[static_cast<size_t>(index)]->SetIsOnWithoutNotify(true);
    changeMonthText(index == 0 ? lastMonthCalender : currentMonthCalender);
    if (index == 1) updateCurrentMonthInfo();
    else updateLastMonthInfo();
}

void DailyUI::OnDrawModeTab(bool draw1, bool on) {
    // Switching tabs also turns the other one off; that half of the change is ignored.
    if (!on) return;
    // Stored before the refresh below, because Statuses() and the difficulty lookup read the pick
    // from the links.
    links_.SetDraw1Pick(draw1);
    links_.PlaySound("Toggle");
    // The month shown has not changed, so without the forced refresh the grids would return early
    // and keep the other mode's marks.
    for (DatePicker* grid : {lastMonthCalender, currentMonthCalender})
        if (grid) grid->DisplayMonthDays(true);
    // With no scroll view the current month counts as the page shown.
    const bool lastPage = horizontalScrollSnap && horizontalScrollSnap->CurrentPage() == 0;
    if (lastPage) updateLastMonthInfo();
    else updateCurrentMonthInfo();
}

void DailyUI::OnPlayClick() {
    links_.Play();
}

// --- The chosen day's information ----------------------------------------------------------

void DailyUI::SetSelectedDate(bool isLastMonth) {
    if (isLastMonth) updateLastMonthInfo();
    else updateCurrentMonthInfo();
}

void DailyUI::updateLastMonthInfo() { UpdateInfo(lastMonthCalender, true); }

void DailyUI::updateCurrentMonthInfo() { UpdateInfo(currentMonthCalender, false); }

void DailyUI::UpdateInfo(DatePicker* grid, bool isLastMonth) {
    if (!grid || !grid->Started()) return;
    updateStarSlider(isLastMonth);
    if (SelectedDateText) SelectedDateText->SetText(grid->SelectedDateText);
    updateStatus(DailyCalendar::IsDone(Statuses(), grid->m_SelectedDate));
    // Must be set before ShowDifficulty, which takes the day to look up from it.
    shownGrid_ = grid;
    ShowDifficulty();
    links_.SetDayPick(grid->m_SelectedDate);
}

// The other draw mode's deals arrive after the first deal, so the word may
// have to wait for them; it then shows for the day chosen by that time.
void DailyUI::ShowDifficulty() {
    if (!DifficultyText || !shownGrid_) return;
    const std::optional<std::string> word = links_.Difficulty(shownGrid_->m_SelectedDate, links_.Draw1Pick());
    DifficultyText->SetText(word.value_or(""));
    // A missing word leaves the text empty and starts one wait. Choosing further days meanwhile
    // adds no second wait, since the running one looks up the day afresh.
    if (!word && !IsRunning(difficultyWait_)) difficultyWait_ = StartRoutine(ShowDifficultyOnArrival());
}

Routine DailyUI::ShowDifficultyOnArrival() {
    // The grid and draw pick are read again at each check. If the 5th is chosen, then the 8th
    // before the deals arrive, the wait ends when the 8th has a word.
    co_await Until([this] { return links_.Difficulty(shownGrid_->m_SelectedDate, links_.Draw1Pick()).has_value(); });
    ShowDifficulty();
}

void DailyUI::updateStatus(bool isdone) {
    if (DayStatusText) DayStatusText->SetText(isdone ? "Solved" : "Unsolved");
    if (PlayButtonText) PlayButtonText->SetText(isdone ? "Replay" : "Play");
    const Color tint = isdone ? SolvedTint : UnsolvedTint;
    Tint(DayStatusText, tint);
    if (statusIcon) statusIcon->SetColor(tint.WithAlpha(statusIcon->GetColor().a));
}

void DailyUI::updateStarSlider(bool isLastMonth) {
    const CalendarDay now = Today();
    // The last day of the previous month serves to get its month number across a year's start: 15
    // January gives 31 December, so month 12.
    const CalendarDay month = isLastMonth ? LastDayOfPreviousMonth(now) : now;
    const int count = DailyCalendar::SolvedInMonth(Statuses(), Month(month));
    if (StarCountText) StarCountText->SetText(std::to_string(count) + " / " + std::to_string(StarMaximum));
    if (!StarFiller) return;
    // The old tween is stopped so that two do not move the bar at once. The new one starts from
    // where the bar stands: halted at 9 with a new count of 3, it runs from 9 to 3.
    starTween_.Kill();
    Handle<Slider> bar(StarFiller);
    starTween_ = Tween::Value(StarFiller->Value(), static_cast<float>(count), StarTweenSeconds, [bar](float value) {
        if (bar) bar->SetValue(value);
    });
}

void DailyUI::changeMonthText(DatePicker* grid) {
    if (!monthText || !grid || !grid->Started()) return;
    const std::string name = MonthName(grid->m_ReferenceDate);
    // A title that already reads the right month is left alone instead of fading out and in.
    if (name == monthText->GetText()) return;
    titleFade_.Kill();
    Text* title = monthText;
    Handle<Text> kept(title);
    titleFade_ = Tween::Sequence();
    titleFade_.Append(Tween::Fade(title, 0, TitleFadeSeconds));
    // The name is swapped between the two fades, while the title is transparent: 0.2 seconds out,
    // the new text, then 0.2 seconds in. The handle guards against the text being destroyed before
    // then.
    titleFade_.AppendCallback([kept, name] {
        if (kept) kept->SetText(name);
    });
    titleFade_.Append(Tween::Fade(title, 1, TitleFadeSeconds));
}
