// Index: the next daily day, the result counters, the Continue button, the win hook.

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "daily/DailyCalendar.h"
#include "screens/WinUI.h"

namespace {
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// Dates fall in 2026 unless written out; it is no leap year, so its February ends on the 28th.
CalendarDay Day(int m, int d) { return {year(2026), month(unsigned(m)), day(unsigned(d))}; }

// A slot depends on month and day but not on the year. Days not listed stay undone.
std::vector<DayStatus> Statuses(std::initializer_list<CalendarDay> done) {
    std::vector<DayStatus> statuses(DailyDatas::Slots, DayStatus::undone);
    for (CalendarDay d : done)
        statuses[static_cast<size_t>(DailyDatas::Slot(int(unsigned(d.month())), int(unsigned(d.day()))))] =
            DayStatus::done;
    return statuses;
}

// Every day of February and of March up to the 12th solved.
std::vector<DayStatus> AllSolvedToMarch12() {
    std::vector<DayStatus> statuses(DailyDatas::Slots, DayStatus::undone);
    for (int d = 1; d <= 28; ++d) statuses[static_cast<size_t>(DailyDatas::Slot(2, d))] = DayStatus::done;
    for (int d = 1; d <= 12; ++d) statuses[static_cast<size_t>(DailyDatas::Slot(3, d))] = DayStatus::done;
    return statuses;
}
}  // namespace

// --- The next daily day -------------------------------------------------------------------------

TEST(ContinueDay, TheDayAfterThePlayedOneWhenItHasComeAndIsUnsolved) {
    // The arguments are the statuses, the day just played and today. The 12th is today, so it has
    // come and may be offered.
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({Day(3, 11)}), Day(3, 11), Day(3, 12)), Day(3, 12));
}

TEST(ContinueDay, OtherwiseTheLatestUnsolvedDayBackToThePreviousMonth) {
    // Played today: tomorrow has not come, so the walk back from today finds the 9th.
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({Day(3, 12), Day(3, 11), Day(3, 10)}), Day(3, 12), Day(3, 12)), Day(3, 9));
    // Played an old day whose next day is solved: the walk finds yesterday.
    EXPECT_EQ(DailyCalendar::GetContinueDay(Statuses({Day(3, 12), Day(2, 5), Day(2, 6)}), Day(2, 5), Day(3, 12)), Day(3, 11));
    // Everything of March solved: the walk reaches the last of February.
    auto marchSolved = AllSolvedToMarch12();
    marchSolved[static_cast<size_t>(DailyDatas::Slot(2, 28))] = DayStatus::undone;
    EXPECT_EQ(DailyCalendar::GetContinueDay(marchSolved, Day(3, 12), Day(3, 12)), Day(2, 28));
}

TEST(ContinueDay, NothingWhenEveryDayOfBothMonthsIsSolved) {
    EXPECT_EQ(DailyCalendar::GetContinueDay(AllSolvedToMarch12(), Day(3, 12), Day(3, 12)), std::nullopt);
    // January lies outside the two months, so its unsolved days do not count.
    EXPECT_EQ(DailyCalendar::GetContinueDay(AllSolvedToMarch12(), Day(2, 27), Day(3, 12)), std::nullopt);
}

TEST(ContinueDay, AcrossTheNewYearTheWalkReachesDecember) {
    std::vector<DayStatus> statuses(DailyDatas::Slots, DayStatus::undone);
    // Only the first of January is solved. Stepping back from it must lower the year as well as
    // change the month, which gives 31 December 2026.
    statuses[static_cast<size_t>(DailyDatas::Slot(1, 1))] = DayStatus::done;
    const CalendarDay newYear{year(2027), month(1), day(1)};
    EXPECT_EQ(DailyCalendar::GetContinueDay(statuses, newYear, newYear), (CalendarDay{year(2026), month(12), day(31)}));
}

// --- Result screen ----------------------------------------------------------------------------------

class ResultScreenTest : public ScreensTest {
protected:
    WinUI& Result() { return *ui->Parts().result; }
    std::string Time() { return Result().WinTime->GetText(); }
    std::string Steps() { return Result().WinStep->GetText(); }
    std::string Score() { return Result().WinScore->GetText(); }
    void Win(int step, int score, int total, int seconds) {
        // Calling an empty std::function would throw, so a hook that was not set fails here with a
        // message instead.
        ASSERT_TRUE(session.winHook) << "the screens set the session's win hook";
        session.winHook(step, score, total, seconds);
    }
    // Runs the counters to their end.
    void CountUp() { Frames(static_cast<int>(3 * WinUI::CountSeconds * 60) + 4); }
};

TEST_F(ResultScreenTest, CountsTimeThenMovesThenScoreInTurn) {
    Build();
    session.game.ModeStates = gamesModeState::Random;
    Win(90, 500, 1200, 75);
    Frames(1);
    EXPECT_EQ(Steps(), "0");
    // The score starts at the game's 500, not at 0, and counts up to the total of 1200. It keeps
    // its start value until the time and the moves are done.
    EXPECT_EQ(Score(), "500");
    Frames(36);  // the time has counted, the moves are counting
    // 75 seconds are shown as minutes and seconds.
    EXPECT_EQ(Time(), "01:15");
    EXPECT_NE(Steps(), "90");
    EXPECT_EQ(Score(), "500");
    CountUp();
    EXPECT_EQ(Time(), "01:15");
    EXPECT_EQ(Steps(), "90");
    EXPECT_EQ(Score(), "1200");
    EXPECT_TRUE(Result().ReplayBt->Interactable());
    EXPECT_FALSE(session.stockInteractable) << "no play behind the result screen";
    EXPECT_EQ(ui->OpenScreens(), std::vector<std::string>{"Result"});
}

TEST_F(ResultScreenTest, VegasCountsTheBankrollFromBeforeTheGameToAfterIt) {
    Build();
    session.game.ModeStates = gamesModeState::Vegas;
    // The score label starts at the cost, -52, and ends at cost plus winnings, -52 + 60 = 8. The
    // total of 60 passed to the hook is not what is shown at the end.
    session.player.Vegas.MoneyCost = -52;
    session.player.Vegas.MoneyWon = 60;
    Win(120, 60, 60, 200);
    Frames(1);
    EXPECT_EQ(Score(), "-52");
    CountUp();
    EXPECT_EQ(Score(), "8");
    EXPECT_FALSE(Result().ReplayBt->Interactable());
}

TEST_F(ResultScreenTest, KillingTheCountersCompletesThem) {
    Build();
    Win(90, 500, 1200, 75);
    // The counters have only just begun, so the final values below can only come from the kill
    // completing them, not from time running out.
    Frames(2);
    Result().KillSequenceResult();
    EXPECT_EQ(Time(), "01:15");
    EXPECT_EQ(Steps(), "90");
    EXPECT_EQ(Score(), "1200");
}

TEST_F(ResultScreenTest, AfterADailyWinContinueDealsTheNextUnsolvedDay) {
    Build();
    session.game.ModeStates = gamesModeState::Daily;
    // The session has 10 March as the day played and 12 March as today, so with the 10th solved
    // the following day is free to offer.
    session.player.dailyDatas.Draw1Statuses = Statuses({Day(3, 10)});
    Win(90, 500, 1200, 75);
    Settle();
    EXPECT_EQ(Result().newGameBtText->GetText(), "Continue");
    EXPECT_EQ(ui->DayPick(), Day(3, 11));
    Press("result-newgame");
    // Looks at the last entry only, as the session may have recorded other calls before the deal.
    EXPECT_EQ(session.calls.back(), "DailyDeal");
    EXPECT_EQ(session.dayPlaying, Day(3, 11));
}

TEST_F(ResultScreenTest, AfterWinningTheLastUnsolvedDailyDayThereIsNoContinue) {
    Build();
    session.game.ModeStates = gamesModeState::Daily;
    // The day played is today, so there is no following day to offer, and the walk back finds both
    // months solved.
    session.dayPlaying = Day(3, 12);
    session.player.dailyDatas.Draw1Statuses = AllSolvedToMarch12();
    Win(90, 500, 1200, 75);
    Settle();
    // The button is hidden outright, while replaying stays possible.
    EXPECT_FALSE(Result().newGameBtGo->ActiveSelf());
    EXPECT_TRUE(Result().ReplayBt->Object().ActiveInHierarchy());
}

TEST_F(ResultScreenTest, NewGameDealsInTheModePlayedAndClosesTheScreen) {
    Build();
    session.game.ModeStates = gamesModeState::Winning;
    Win(90, 500, 1200, 75);
    // Lets the opening fade finish before the button is pressed.
    Settle();
    EXPECT_EQ(Result().newGameBtText->GetText(), "New Game");
    Press("result-newgame");
    // The session records the mode as its number, so this text depends on the enumerator's value,
    // which is 1 for Winning.
    EXPECT_EQ(session.calls.back(), "RandomDeal 1");
    Settle();
    EXPECT_TRUE(ui->OpenScreens().empty());
    for (SceneObject* fx : Result().WinFxs) EXPECT_FALSE(fx->ActiveSelf()) << "the celebration hides with the screen";
}
