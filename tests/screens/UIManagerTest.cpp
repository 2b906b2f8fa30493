// Index: back key, opening and closing screens, heads-up display, game buttons,
// the demonstration bar, the footer's buttons.

#include <algorithm>

#include "ScreensFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/SideUI.h"
#include "screens/UiAnimation.h"

namespace {
// Expects the button to exist and to have a Text below it; neither pointer is checked.
std::string Caption(SceneObject* button) { return button->GetComponentInChildren<Text>(true)->GetText(); }

// Matches whole entries only: looking for "RandomDeal" would not find "RandomDeal 3".
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

using Screens = std::vector<std::string>;
}  // namespace

// --- Back key ----------------------------------------------------------------------------

TEST_F(ScreensTest, BackKeyAsksToExitWithNoFirstAndYesSecond) {
    // The button names and their captions are crossed in this dialog: popup-yes carries "No" and
    // popup-no carries "Yes". Pressing popup-yes must therefore keep the game running.
    Build();
    Back();
    EXPECT_EQ(ui->OpenScreens(), Screens{"PopUp"});
    EXPECT_EQ(ui->PopUpTitleText(), "Exit Game");
    EXPECT_EQ(ui->PopUpMessage(), "Do you wish to exit the game?");
    EXPECT_EQ(Caption(ui->FindButton("popup-yes")), "No");
    EXPECT_EQ(Caption(ui->FindButton("popup-no")), "Yes");

    Press("popup-yes");
    Settle();
    EXPECT_TRUE(ui->OpenScreens().empty());
    EXPECT_FALSE(quitted);

    // The first answer closed the dialog, so the back key has to bring it up again before the
    // other button can be tried.
    Back();
    Settle();
    Press("popup-no");
    // Checked with no Settle after the press, so quitting must not wait for the dialog to fade.
    EXPECT_TRUE(quitted);
    EXPECT_TRUE(Contains(session.calls, "OnQuitGame"));
}

TEST_F(ScreensTest, BackKeyWhileTheExitDialogShowsClosesItOnly) {
    Build();
    Back();
    Settle();
    // The second back key is an answer of "No", not a second request to exit: the dialog fades out
    // and quitted stays false.
    Back();
    EXPECT_EQ(ui->OpenScreens(), Screens{"PopUp"}) << "still fading out";
    Settle();
    EXPECT_TRUE(ui->OpenScreens().empty());
    EXPECT_FALSE(quitted);
}

TEST_F(ScreensTest, BackKeyWithADialogOverAScreenClosesOnlyTheDialog) {
    Build();
    Press("mode");
    Settle();
    // The callbacks do nothing, so whatever closes here is the work of the back key alone.
    ui->ShowPopUp("Do you want to reset your statistic?", "Alert", [] {}, [] {}, "Yes", "No");
    Settle();
    Back();
    Settle();
    EXPECT_EQ(ui->OpenScreens(), Screens{"GameMode"});
    Back();
    Settle();
    EXPECT_TRUE(ui->OpenScreens().empty()) << "the back key then closes the screen, and no exit dialog opens";
}

TEST_F(ScreensTest, BackKeyClosesTheTopScreenAndTheDialogStaysOnTop) {
    Build();
    // Opened through ScreenStack because SettingButtonClick closes the screen already open, and
    // this test needs two screens stacked.
    ScreenStack::Open(ui->Screen(GameScreen::GameMode));
    Settle();
    ui->ShowPopUp("A question", "Alert", [] {}, "Ok");
    Settle();
    // Statistics opens after the dialog and is still listed below it. The list runs from bottom to
    // top, and each back key takes its last entry: PopUp, then Statistics, then GameMode.
    ScreenStack::Open(ui->Screen(GameScreen::Statistic));
    Settle();
    EXPECT_EQ(ui->OpenScreens(), (Screens{"GameMode", "Statistics", "PopUp"}));

    Back();
    Settle();
    EXPECT_EQ(ui->OpenScreens(), (Screens{"GameMode", "Statistics"})) << "the dialog was on top";
    Back();
    Settle();
    EXPECT_EQ(ui->OpenScreens(), Screens{"GameMode"}) << "then the screen opened last";
    Back();
    Settle();
    EXPECT_TRUE(ui->OpenScreens().empty());
    Back();
    EXPECT_EQ(ui->OpenScreens(), Screens{"PopUp"}) << "with none open, the exit dialog";
}

TEST_F(ScreensTest, BackKeyDuringTheDemonstrationStopsItAndReplaysTheDeal) {
    Build();
    // Starting the demonstration swaps the footer for its own bar and sets isAutoPlay; the back
    // key has to undo all three.
    Press("howtowin");
    EXPECT_TRUE(ui->Parts().autoPlayBar->ActiveSelf());
    EXPECT_FALSE(ui->Parts().footer->ActiveSelf());
    EXPECT_TRUE(session.game.isAutoPlay);
    // Cleared so that the exact list below holds only what the back key caused.
    tableCalls.clear();

    Back();
    EXPECT_FALSE(ui->Parts().autoPlayBar->ActiveSelf());
    EXPECT_TRUE(ui->Parts().footer->ActiveSelf());
    EXPECT_FALSE(session.game.isAutoPlay);
    // The order counts: auto-complete is cleared before the demonstration is ended.
    EXPECT_EQ(tableCalls, (std::vector<std::string>{"ClearAutoComplete", "EndAutoPlay"}));
    EXPECT_FALSE(Contains(session.calls, "ReplayDeal")) << "the deal comes one frame later";
    Frames(1);
    EXPECT_TRUE(Contains(session.calls, "ReplayDeal"));
    EXPECT_TRUE(ui->OpenScreens().empty()) << "no exit dialog";
}

// --- Opening and closing screens ---------------------------------------------------------------

TEST_F(ScreensTest, AScreensOwnButtonClosesItWithOneFade) {
    Build();
    Press("mode");
    Settle();
    EXPECT_EQ(ui->OpenScreens(), Screens{"GameMode"});
    EXPECT_TRUE(session.pause);
    // A fresh recorder, so the count below leaves out sounds from the opening.
    silent = SilentAudio();

    Press("mode");
    // Counted before Settle, so the sound belongs to the start of the fade. The pause is checked
    // after it, when the screen has gone.
    EXPECT_EQ(std::count(Played().begin(), Played().end(), "CloseUI"), 1);
    Settle();
    EXPECT_TRUE(ui->OpenScreens().empty());
    EXPECT_FALSE(session.pause);
}

TEST_F(ScreensTest, AnotherScreensButtonClosesTheOpenOneAndOpensTheOther) {
    Build();
    SceneObject* stats = ui->Screen(GameScreen::Statistic);

    ui->SettingButtonClick(ui->Screen(GameScreen::GameMode));
    Settle();
    // One click does both jobs: GameMode closes and Statistics opens. The game must still be
    // paused afterwards, so closing the first screen must not leave it running under the second.
    ui->SettingButtonClick(stats);
    Settle();
    EXPECT_EQ(ui->OpenScreens(), Screens{"Statistics"});
    EXPECT_TRUE(Contains(ScreenActions(), "scr_ap_statistic_show"));
    EXPECT_TRUE(session.pause);
}

TEST_F(ScreensTest, ASecondCloseDuringTheFadeOutIsIgnored) {
    Build();
    SceneObject* mode = ui->Screen(GameScreen::GameMode);
    ui->SettingButtonClick(mode);
    Settle();
    auto* fade = mode->GetComponent<UiAnimation>();
    int callbacks = 0;
    silent = SilentAudio();
    // Both calls raise the same counter. A final value of 1 and a single CloseUI mean that the
    // second call neither ran its callback nor played a sound.
    fade->Disable(true, [&] { ++callbacks; });
    // Few enough frames that the second call lands while the first fade is still running.
    Frames(5);
    fade->Disable(true, [&] { ++callbacks; });
    Settle();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"CloseUI"});
    EXPECT_FALSE(mode->ActiveSelf());
}

// --- Heads-up display ------------------------------------------------------------------------

TEST_F(ScreensTest, TheClockShowsMinutesAndSecondsAndHoursFromOneHour) {
    Build();
    // The cases sit around the changes of format: 75 is 1 minute and 15 seconds, 3600 is the first
    // value with an hours part, and 3725 is 1 hour, 2 minutes and 5 seconds. Below one hour no
    // hours are shown.
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {59, "00:59"}, {75, "01:15"},
                                                 {3600, "01:00:00"}, {3725, "01:02:05"}};
    for (auto [seconds, text] : cases) {
        ui->CaculateTime(seconds);
        EXPECT_EQ(ui->Parts().time->GetText(), text) << seconds;
    }
}

TEST_F(ScreensTest, TheDailyModeShowsTheDayLabel) {
    Build();
    // The day is set before the mode, so the label is ready when Daily is chosen. It appears as
    // month and day, without the year or a leading zero.
    ui->SetDayPick(CalendarDay(std::chrono::year(2024), std::chrono::March, std::chrono::day(3)));
    ui->SetGamemodeText(gamesModeState::Daily);
    EXPECT_EQ(ui->Parts().mode->GetText(), "daily");
    EXPECT_EQ(ui->Parts().modeDetail->GetText(), "Mar 3");
    EXPECT_TRUE(ui->Parts().modeDetail->Object().ActiveInHierarchy());

    // The picked day is still stored, but a mode other than Daily must not show it, so the whole
    // line is hidden.
    ui->SetGamemodeText(gamesModeState::Winning);
    EXPECT_EQ(ui->Parts().mode->GetText(), "Winning");
    EXPECT_FALSE(ui->Parts().modeDetail->Object().ActiveInHierarchy());
}

TEST_F(ScreensTest, TheLineUnderTheModeAddsTheDealsDifficulty) {
    Build();
    ui->SetDayPick(CalendarDay(std::chrono::year(2024), std::chrono::March, std::chrono::day(3)));
    ui->SetGamemodeText(gamesModeState::Daily);
    ui->SetDifficultyText("Hard");
    // Day and difficulty are joined by a middle dot with a space on either side.
    EXPECT_EQ(ui->Parts().modeDetail->GetText(), "Mar 3 \u00b7 Hard");

    // The difficulty outlives the change of mode while the day drops out, so the line keeps "Hard"
    // alone, with no dot left over.
    ui->SetGamemodeText(gamesModeState::Random);
    EXPECT_EQ(ui->Parts().mode->GetText(), "random");
    EXPECT_EQ(ui->Parts().modeDetail->GetText(), "Hard");
    EXPECT_TRUE(ui->Parts().modeDetail->Object().ActiveInHierarchy());

    ui->SetDifficultyText("");
    EXPECT_FALSE(ui->Parts().modeDetail->Object().ActiveInHierarchy());
}

// --- Game buttons ------------------------------------------------------------------------------

TEST_F(ScreensTest, AHintWithNoUsefulMoveIsAnnouncedAndNotAnimated) {
    Build();
    CardData marker(0, cardStatus::inFoundation, Location::Stock, 0);
    // A single move whose two ends are the same card is the sign for "no useful move". It differs
    // from an empty list, which the second half of the test uses.
    hint = {MoveData(marker, marker)};
    Press("hint");
    EXPECT_EQ(ui->Parts().announcementText->GetText(), "No more usefull move");
    EXPECT_TRUE(ui->Parts().announcement->Object().ActiveSelf());
    EXPECT_TRUE(tableCalls.empty());
    EXPECT_TRUE(Contains(Played(), "CardError"));
    EXPECT_TRUE(Contains(session.calls, "gameplay_stage_lose"));
    // The request is counted although nothing was animated.
    EXPECT_EQ(session.game.HintCount, 1);

    hint.clear();
    Press("hint");
    // With no moves in the answer the table is still asked to animate, and the count goes up
    // again.
    EXPECT_EQ(tableCalls, std::vector<std::string>{"HintAnimation 0"}) << "an empty answer shows the stock draw";
    EXPECT_EQ(session.game.HintCount, 2);
}

TEST_F(ScreensTest, ReplayInVegasOnlyCountsTheClick) {
    Build();
    session.game.ModeStates = gamesModeState::Vegas;
    // The handler is called directly because a Vegas deal disables the replay button, as the mode
    // screen's test shows. Here ModeStates is merely set by hand.
    ui->ReplayDealClick();
    // Compared as a whole list, so a ReplayDeal call would fail it: in Vegas the click is counted
    // and nothing is dealt.
    EXPECT_EQ(session.calls, std::vector<std::string>{"count gameplay_level_id_replay_vegas"});
    EXPECT_FALSE(Contains(ScreenActions(), "scr_ap_actionphase_dealreplay"));

    session.calls.clear();
    session.game.ModeStates = gamesModeState::Winning;
    Press("replay");
    // Outside Vegas the deal is replayed first and the click counted after it.
    EXPECT_EQ(session.calls, (std::vector<std::string>{"ReplayDeal", "count gameplay_level_id_replay_winning"}));
}

TEST_F(ScreensTest, TheModeScreenDealsInTheChosenModeAndDraw) {
    Build();
    Press("mode");
    Settle();
    // The draw button only sets the pick; the deal starts when a mode is pressed.
    Press("draw3");
    EXPECT_FALSE(ui->IsDraw1Pick());
    Press("vegas");
    // Checked before Settle, so the deal does not wait for the screen to finish closing.
    EXPECT_TRUE(Contains(session.calls, "RandomDeal 3"));
    EXPECT_FALSE(ui->Parts().replay->Interactable());
    Settle();
    EXPECT_TRUE(ui->OpenScreens().empty());

    // The screen closed itself after the first choice, so it has to be opened again. The random
    // mode must also make replay available once more after Vegas disabled it.
    Press("mode");
    Settle();
    Press("random");
    EXPECT_TRUE(Contains(session.calls, "RandomDeal 0")) << "each showing of the screen takes a new choice";
    EXPECT_TRUE(ui->Parts().replay->Interactable());
}

TEST_F(ScreensTest, UndoOutsideAGameIsRefused) {
    Build();
    // Right after Build no game is being played, so the press gives the error sound and never
    // reaches the table.
    Press("undo");
    EXPECT_TRUE(tableCalls.empty());
    EXPECT_TRUE(Contains(Played(), "CardError"));
    session.game.isPlaying = true;
    Press("undo");
    EXPECT_EQ(tableCalls, std::vector<std::string>{"Undo"});
}

// --- Demonstration bar and footer --------------------------------------------------------------

TEST_F(ScreensTest, TheSpeedControlsSetTheReplayPlayer) {
    Build();
    Press("howtowin");
    // Drops the calls made by starting the demonstration; the list below is compared in full.
    tableCalls.clear();
    Press("x4");
    Press("pause");
    Press("x1");
    // Each speed button first resumes play and then sets the speed, so x1 also ends the pause. The
    // value shrinks as play gets faster: 0.5 for x1, and a quarter of that, 0.125, for x4.
    EXPECT_EQ(tableCalls, (std::vector<std::string>{"Playing", "Speed 0.125000", "Paused", "Playing",
                                                    "Speed 0.500000"}));
    Press("stop");
    // The footer is back before Settle, while the last actions are read after it, so that those
    // from later frames are included.
    EXPECT_TRUE(ui->Parts().footer->ActiveSelf());
    Settle();
    Screens actions = ScreenActions();
    EXPECT_TRUE(Contains(actions, "scr_ap_howtowin_show"));
    EXPECT_TRUE(Contains(actions, "scr_ap_howtowin_close"));
    // The close action must come before this one: the new game is the last thing reported.
    EXPECT_EQ(actions.back(), "scr_ap_newgame");
}

TEST_F(ScreensTest, TheFooterLeavesOutButtonsTheTableDoesNotOfferYet) {
    RecordingTable hintOnly;
    // Set before Build, which decides from these flags which buttons to make. Only the first flag
    // is on, and hint is the one optional button that appears.
    hintOnly.offers = {true, false, false, false, false};
    Build(hintOnly);
    for (const char* present : {"mode", "newgame", "replay", "hint", "popup-yes", "random", "draw1"})
        EXPECT_NE(ui->FindButton(present), nullptr) << present;
    // Besides the game buttons, the controls of the demonstration bar must be missing, because
    // howtowin, which leads to them, is not offered.
    for (const char* absent : {"undo", "howtowin", "autocomplete", "x1", "stop"})
        EXPECT_EQ(ui->FindButton(absent), nullptr) << absent;
}

// --- Edges --------------------------------------------------------------------------------

TEST_F(ScreensTest, TheStripsKeepToTheScreenEdgesOnTallAndWideScreens) {
    Build();
    // Both sizes share one width, so only the proportions change, from a tall screen to a much
    // squatter one.
    for (Vector2 screen : {Vector2{1080, 2340}, Vector2{1080, 1440}}) {
        platform.SetScreenSize(screen);
        // Gives the layout time to follow the new size before positions are read.
        Frames(2);
        // The upper strip is found as the parent of the clock text.
        for (SceneObject* strip : {ui->Parts().time->Object().Parent(), ui->Parts().footer}) {
            const Transform& t = strip->GetTransform();
            // Size is in the strip's own units; the lossy scale turns half of it into a world
            // distance. A height of 200 at a scale of 0.01 gives 1. Position is taken as the
            // centre of the strip.
            const float halfHeight = t.Size().y / 2 * t.LossyScale().y;
            const float halfWidth = t.Size().x / 2 * t.LossyScale().x;
            const Vector3 centre = t.Position();
            // World y grows upwards and screen y downwards, so the top edge adds halfHeight and
            // should land at screen y 0.
            const Vector2 topLeft = Camera::WorldToScreenPoint({centre.x - halfWidth, centre.y + halfHeight, 0});
            const Vector2 bottomRight = Camera::WorldToScreenPoint({centre.x + halfWidth, centre.y - halfHeight, 0});
            EXPECT_NEAR(topLeft.x, 0, 1) << strip->Name() << " " << screen.y;
            EXPECT_NEAR(bottomRight.x, screen.x, 1) << strip->Name() << " " << screen.y;
            // Both strips must span the full width, but the footer is held to the bottom edge and
            // the other strip to the top, each within one pixel.
            if (strip == ui->Parts().footer)
                EXPECT_NEAR(bottomRight.y, screen.y, 1) << screen.y;
            else
                EXPECT_NEAR(topLeft.y, 0, 1) << screen.y;
        }
    }
}
