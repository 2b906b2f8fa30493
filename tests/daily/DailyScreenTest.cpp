// The daily screen on a headless 1080 x 1920 engine, with a fixed today
// (10 March 2026), a player record and links that record what they are asked.

#include <fstream>

#include <gtest/gtest.h>

#include "base/JsonRecord.h"
#include "daily/DailyCalendar.h"
#include "daily/DailyScreenBuilder.h"
#include "daily/DailyStatus.h"
#include "daily/DailyUI.h"
#include "daily/DatePicker.h"
#include "daily/DateTimeHelpers.h"
#include "daily/DayToggle.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "services/EventLog.h"

namespace {
using namespace std::chrono;

CalendarDay Day(int y, int m, int d) { return year(y) / month(unsigned(m)) / day(unsigned(d)); }

// A test usually calls Build, then Show, then Press or PressAt, which feed pointer events through
// the platform so that the engine finds the target itself. What the screen asks or orders goes
// through links and ends in the fields below, where the test reads it. Since links reads those
// fields afresh at each call, a test can change an answer between two frames.
class DailyScreenTest : public ::testing::Test {
protected:
    // Links that answer from the fixture's fields and record into them.
    class RecordingLinks : public DailyLinks {
    public:
        explicit RecordingLinks(DailyScreenTest& test) : t(test) {}

        CalendarDay Today() const override { return t.today; }
        const PlayerStat& Player() const override { return t.player; }
        bool Draw1Pick() const override { return t.draw1; }
        void SetDraw1Pick(bool value) override { t.draw1 = value; }
        void SetDayPick(CalendarDay day) override { t.dayPick = day; }
        // Day 3 of a month is Hard in draw one and Expert in draw three; other days are Easy.
        // Draw three's words wait while draw3Arriving.
        std::optional<std::string> Difficulty(CalendarDay day, bool drawOne) const override {
            if (!drawOne && t.draw3Arriving) return std::nullopt;
            return unsigned(day.day()) != 3 ? "Easy" : drawOne ? "Hard" : "Expert";
        }
        // Play is given no day, so the one recorded is whatever SetDayPick received last. This
        // ties the played day to the chosen day.
        void Play() override { t.played.push_back(t.dayPick); }
        void PlaySound(const std::string& name) override { t.sounds.push_back(name); }
        // A later Build that registers the same name replaces the pointer, so Press reaches the
        // newest screen.
        void RegisterButton(const std::string& name, SceneObject* object) override { t.buttons[name] = object; }

    private:
        DailyScreenTest& t;
    };

    // Paths holds the folder in static state, so it is set before the screen exists and put back
    // in the destructor for the tests that follow. Pad comes here because some tests index the
    // status lists by slot without resizing them.
    DailyScreenTest() {
        Paths::SetDataFolder(data.Path());
        player.dailyDatas.Pad();
        MakeTrackingReady(engine);
    }
    ~DailyScreenTest() override { Paths::ResetToDefaults(); }

    // Both ends are included. A first day after the last, such as 2 March to 1 March, marks
    // nothing, which gives the cases below their empty range.
    void Solve(std::vector<DayStatus>& list, CalendarDay first, CalendarDay last) {
        for (CalendarDay d = first; sys_days(d) <= sys_days(last); d = DateTimeHelpers::AddDays(d, 1))
            list[static_cast<size_t>(DailyCalendar::Slot(d))] = DayStatus::done;
    }

    // The screen stays inactive while it is built and its calendars start, so the grids can be
    // checked before Show opens it. Statuses and the value of today that the screen should begin
    // with are set before this call.
    void Build() {
        SceneObject* canvas = SceneObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        screen = SceneObject::Create("Daily", canvas);
        screen->GetTransform().SetSize({1080, 1920});
        screen->SetActive(false);
        ui = BuildDailyScreen(screen, DailyArt{}, links);
        ui->StartCalendars();
        engine.RunFrames(2);
    }

    void Show() {
        screen->SetActive(true);
        engine.RunFrames(30);
    }

    // The press goes to whatever is topmost at the object's position, not directly to the object.
    // A failed ASSERT leaves this helper but not the calling test, whose later checks still run.
    void PressAt(SceneObject* object) {
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name();
        const Vector2 at = Camera::WorldToScreenPoint(object->GetTransform().Position());
        platform.InjectPointerDown(at);
        platform.InjectPointerUp(at);
        engine.RunFrames(2);
    }
    // at throws when no button was registered under the name, so a renamed button fails the test
    // at once.
    void Press(const std::string& name) { PressAt(buttons.at(name)); }

    // Days count from 1 and the list from 0, so day 10 is entry 9.
    DailyStatus* Cell(DatePicker* grid, int day) { return grid->MonthDailyGO.at(static_cast<size_t>(day - 1)); }
    std::string Shown(Text* text) { return text->GetText(); }

    std::vector<std::string> ScreenActions() const { return ScreenActionsIn(data.Path()); }

    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    // Declared after platform, which it is built on, so it is also destroyed before it.
    Engine engine{platform};
    PlayerStat player = PlayerStat::FirstStart();
    CalendarDay today = Day(2026, 3, 10);
    bool draw1 = true;
    bool draw3Arriving = false;
    CalendarDay dayPick{};
    std::vector<CalendarDay> played;
    std::vector<std::string> sounds;
    std::map<std::string, SceneObject*> buttons;
    RecordingLinks links{*this};
    SceneObject* screen = nullptr;
    DailyUI* ui = nullptr;
};
}  // namespace

TEST_F(DailyScreenTest, OpeningChoosesTheLatestUnsolvedDayOfTheTwoMonths) {
    struct Case {
        const char* what;
        CalendarDay today;
        CalendarDay solvedFrom, solvedTo;  // an empty range when solvedFrom is after solvedTo
        int page;
        CalendarDay chosen;
        const char* play;
    };
    // Page 0 is last month and page 1 the current one. In the second case 21 February to 10 March
    // is solved, so the latest day left is 20 February and the screen opens on page 0. With
    // nothing left it falls back to today and offers a replay.
    const Case cases[] = {
        {"the 1st, unsolved", Day(2026, 3, 1), Day(2026, 3, 2), Day(2026, 3, 1), 1, Day(2026, 3, 1), "Play"},
        {"the 20th of last month left", Day(2026, 3, 10), Day(2026, 2, 21), Day(2026, 3, 10), 0, Day(2026, 2, 20),
         "Play"},
        {"everything solved", Day(2026, 3, 10), Day(2026, 2, 1), Day(2026, 3, 10), 1, Day(2026, 3, 10), "Replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player record outlives the screen of each case, so marks from the case before must
        // be cleared first.
        player.dailyDatas.Draw1Statuses.assign(DailyDatas::Slots, DayStatus::undone);
        Solve(player.dailyDatas.Draw1Statuses, c.solvedFrom, c.solvedTo);
        today = c.today;
        Build();
        Show();
        EXPECT_EQ(ui->horizontalScrollSnap->CurrentPage(), c.page);
        EXPECT_EQ(dayPick, c.chosen);
        EXPECT_EQ(Shown(ui->SelectedDateText), DateTimeHelpers::DayText(c.chosen));
        EXPECT_EQ(Shown(ui->PlayButtonText), c.play);
        // The current month's grid keeps today as its selected date even when the chosen day is in
        // February.
        EXPECT_EQ(ui->currentMonthCalender->m_SelectedDate, c.today);
        // Destroying the canvas takes the screen with it, and the frame after it lets that finish
        // before the next case builds its own.
        Destroy(screen->Parent());
        engine.RunFrames(1);
    }
}

TEST_F(DailyScreenTest, TheCurrentMonthOffersDaysUpToTodayAndShowsSolvedMarks) {
    player.dailyDatas.Draw1Statuses[static_cast<size_t>(DailyCalendar::Slot(Day(2026, 3, 4)))] = DayStatus::done;
    Build();
    Show();
    DatePicker* grid = ui->currentMonthCalender;
    ASSERT_EQ(grid->MonthDailyGO.size(), 31u);
    // Today, the 10th, is the last day with a background. The 11th loses it but keeps its label
    // fully visible, while a solved day hides its label behind the done mark.
    EXPECT_TRUE(Cell(grid, 10)->BG->ActiveSelf());
    EXPECT_FALSE(Cell(grid, 11)->BG->ActiveSelf());
    EXPECT_EQ(Cell(grid, 11)->Label->GetColor().a, 1.0f);
    EXPECT_TRUE(Cell(grid, 4)->IsDoneShown());
    EXPECT_EQ(Cell(grid, 4)->Label->GetColor().a, 0.0f);
    EXPECT_FALSE(Cell(grid, 5)->IsDoneShown());
    EXPECT_TRUE(Cell(grid, 10)->Object().Find("Today Marker")->ActiveSelf());
    EXPECT_EQ(ui->lastMonthCalender->MonthDailyGO.size(), 28u);
    EXPECT_TRUE(Cell(ui->lastMonthCalender, 28)->BG->ActiveSelf());
    // The February grid runs on into March: today's cell there stays invisible.
    for (DayToggle* cell : ui->lastMonthCalender->DayToggles) {
        // DayToggles also covers cells of neighbouring months, unlike MonthDailyGO, which has just
        // the month's own 28 days here.
        if (cell->m_dateTime != today) continue;
        EXPECT_FALSE(cell->Object().Find("Today Marker")->ActiveSelf());
    }
}

TEST_F(DailyScreenTest, TappingADayChoosesItButNotAFutureDay) {
    Build();
    Show();
    DatePicker* grid = ui->currentMonthCalender;
    PressAt(Cell(grid, 3)->BG);
    EXPECT_EQ(dayPick, Day(2026, 3, 3));
    EXPECT_EQ(Shown(ui->SelectedDateText), "Mar 3");
    EXPECT_EQ(sounds.back(), "Toggle");
    EXPECT_TRUE(Cell(grid, 3)->GetComponent<DayToggle>()->IsOn());
    // A second tap on the chosen day must not switch it off, or the screen would be left with no
    // day chosen.
    PressAt(Cell(grid, 3)->BG);
    EXPECT_TRUE(Cell(grid, 3)->GetComponent<DayToggle>()->IsOn());
    // The cell itself is pressed because a future day's background is inactive, which PressAt
    // would reject. The pick stays on 3 March.
    PressAt(&Cell(grid, 12)->Object());
    EXPECT_EQ(dayPick, Day(2026, 3, 3));
    Press("daily-play");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], Day(2026, 3, 3));
}

TEST_F(DailyScreenTest, ADrawModesWordShowsOnceItsDealsArrive) {
    draw3Arriving = true;
    Build();
    Show();
    PressAt(&Cell(ui->currentMonthCalender, 3)->Object());
    Press("daily-draw3");
    EXPECT_EQ(Shown(ui->DifficultyText), "");
    // Day 4 is chosen while the word is still missing. Its "Easy" differs from day 3's "Expert",
    // so a word kept for the earlier day would be noticed. No press follows the arrival: the
    // running frames alone must bring the word in.
    PressAt(&Cell(ui->currentMonthCalender, 4)->Object());
    draw3Arriving = false;
    engine.RunFrames(2);
    EXPECT_EQ(Shown(ui->DifficultyText), "Easy") << "the day chosen by then";
    PressAt(&Cell(ui->currentMonthCalender, 3)->Object());
    EXPECT_EQ(Shown(ui->DifficultyText), "Expert");
}

TEST_F(DailyScreenTest, TheDrawTabsSwitchTheStatusListShown) {
    // Solved in draw three alone, so the same cell must read unsolved under draw one and solved
    // under draw three.
    player.dailyDatas.Draw3Statuses[static_cast<size_t>(DailyCalendar::Slot(Day(2026, 3, 10)))] = DayStatus::done;
    Build();
    Show();
    DatePicker* grid = ui->currentMonthCalender;
    EXPECT_FALSE(Cell(grid, 10)->IsDoneShown());
    EXPECT_EQ(Shown(ui->DayStatusText), "Unsolved");
    EXPECT_EQ(Shown(ui->DifficultyText), "Easy");
    PressAt(&Cell(grid, 3)->Object());
    EXPECT_EQ(Shown(ui->DifficultyText), "Hard");
    // The chosen day stays the 3rd across the switch, so its word goes from "Hard" to "Expert".
    Press("daily-draw3");
    EXPECT_FALSE(draw1);
    EXPECT_EQ(Shown(ui->DifficultyText), "Expert");
    PressAt(&Cell(grid, 10)->Object());
    EXPECT_TRUE(Cell(grid, 10)->IsDoneShown());
    EXPECT_EQ(Shown(ui->DayStatusText), "Solved");
    EXPECT_EQ(Shown(ui->StarCountText), "1 / 30");
    Press("daily-draw1");
    EXPECT_TRUE(draw1);
    EXPECT_FALSE(Cell(grid, 10)->IsDoneShown());
}

TEST_F(DailyScreenTest, AWonDayIsMarkedInItsMonthsGridOnly) {
    Build();
    ui->MarkDailyDone(Day(2026, 3, 4));
    ui->MarkDailyDone(Day(2026, 2, 27));
    ui->MarkDailyDone(Day(2026, 1, 5));  // a saved game from a month no grid shows
    EXPECT_TRUE(Cell(ui->currentMonthCalender, 4)->IsDoneShown());
    EXPECT_TRUE(Cell(ui->lastMonthCalender, 27)->IsDoneShown());
    // 5 January must not fall on the cell with the same day number in either grid.
    EXPECT_FALSE(Cell(ui->lastMonthCalender, 5)->IsDoneShown());
    EXPECT_FALSE(Cell(ui->currentMonthCalender, 5)->IsDoneShown());
}

TEST_F(DailyScreenTest, ThePreviousMonthButtonFadesTheTitleAndPlaysThatMonthsDay) {
    Build();
    Show();
    EXPECT_EQ(Shown(ui->monthText), "March");
    Press("daily-prev");
    EXPECT_EQ(ui->horizontalScrollSnap->CurrentPage(), 0);
    // The page changes at once, but two frames after the press the title is still fading. Its new
    // text and full alpha are checked 30 frames later.
    EXPECT_LT(ui->monthText->GetColor().a, 1.0f);
    engine.RunFrames(30);
    EXPECT_EQ(Shown(ui->monthText), "February");
    EXPECT_EQ(ui->monthText->GetColor().a, 1.0f);
    Press("daily-play");
    ASSERT_EQ(played.size(), 1u);
    // Nothing is solved, so turning to February chooses its last day, the 28th, and turning back
    // chooses today again.
    EXPECT_EQ(played[0], Day(2026, 2, 28));
    Press("daily-next");
    EXPECT_EQ(dayPick, today);
    const std::vector<std::string> expected{"scr_ap_dailychallenge_lastmonth", "scr_ap_dailychallenge_nextmonth"};
    EXPECT_EQ(ScreenActions(), expected);
}
