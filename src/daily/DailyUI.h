#pragma once
// The daily challenge screen: the previous and the current month on two
// swipeable pages, the trophy total, a progress bar of the days solved in a
// month, the chosen day with its solved state, draw-one and draw-three tabs
// that switch the status list shown, and the play button. Each showing
// recomputes everything from the saved status lists and chooses a day: the
// latest unsolved day from today back to the first of the previous month.

#include <vector>

#include "daily/DailyLinks.h"
#include "engine/core/Component.h"
#include "engine/core/TweenHandle.h"
#include "session/DailyDatas.h"

class DatePicker;
class Image;
class PagedScrollView;
class Slider;
class Text;
class Toggle;

class DailyUI : public Component {
public:
    static constexpr float StarTweenSeconds = 0.2f;
    static constexpr float TitleFadeSeconds = 0.2f;
    static constexpr int StarMaximum = 30;

    DatePicker* lastMonthCalender = nullptr;
    DatePicker* currentMonthCalender = nullptr;
    Slider* StarFiller = nullptr;
    Text* TrophyText = nullptr;
    PagedScrollView* horizontalScrollSnap = nullptr;
    Text* monthText = nullptr;
    Text* DayStatusText = nullptr;
    Text* DifficultyText = nullptr;  // the chosen day's deal: "Easy" .. "Expert"
    Text* PlayButtonText = nullptr;
    Text* SelectedDateText = nullptr;
    Image* statusIcon = nullptr;
    std::vector<Toggle*> toggles;  // page tabs: 0 previous month, 1 current month
    Toggle* draw1Tab = nullptr;
    Toggle* draw3Tab = nullptr;
    Text* StarCountText = nullptr;  // "12 / 30" beside the bar

    explicit DailyUI(DailyLinks& links) : links_(links) {}

    // The session's start-up (after the player data is loaded): both grids.
    void StartCalendars();
    // A won daily day: its cell shows the mark at once.
    void MarkDailyDone(CalendarDay day);

    void OnDraw1Click();  // to the previous month
    void OnDraw3Click();  // to the current month
    void OnChange(int index);
    // A draw tab turned on: the marks, progress and status follow its list.
    void OnDrawModeTab(bool draw1, bool on);
    void OnPlayClick();
    void SetSelectedDate(bool isLastMonth);
    void updateLastMonthInfo();
    void updateCurrentMonthInfo();
    void updateStatus(bool isdone);
    void updateStarSlider(bool isLastMonth);
    void changeMonthText(DatePicker* grid);
    const std::vector<DayStatus>& Statuses() const;
    CalendarDay Today() const;

    void Start() override;
    void OnEnable() override;

private:
    Routine AutoPickDate();
    void ScrollTo(int page);
    void UpdateInfo(DatePicker* grid, bool isLastMonth);
    void ShowDifficulty();
    Routine ShowDifficultyOnArrival();
    void ShowDrawTabs();

    DailyLinks& links_;
    TweenHandle starTween_;
    TweenHandle titleFade_;
    DatePicker* shownGrid_ = nullptr;  // the month page whose chosen day shows
    RoutineHandle difficultyWait_;
};
