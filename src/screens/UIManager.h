#pragma once
// The screen manager: everything drawn over the card table. The heads-up
// display (play time, moves, score, game mode with the daily day), the
// announcement line, the footer buttons that drive the table, the
// auto-complete button, the how-to-win demonstration bar, the overlay screens
// (mode choice, pop-up dialog, and the others as they arrive), the full-screen
// input blocker and the back key.
//
// The overlay screens, their opening and closing and the back key are the
// screen stack's (ScreenStack.h); the back key with no screen open stops the
// demonstration or asks whether to leave the game.
//
// Sections of the sources: UIManager.cpp 1. lifecycle and back key
// 2. screens and the pop-up dialog 3. heads-up display 4. script access;
// UIManagerButtons.cpp: the game buttons and the demonstration bar;
// UIManagerResult.cpp: the win sequence and the statistics screen.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "runtime/MonoSingleton.h"
#include "screens/ScreenSession.h"
#include "screens/ScreenStack.h"
#include "screens/TableControls.h"
#include "session/CalendarDay.h"
#include "session/SessionScreens.h"

class Button;
class EdgeAnchor;
class FadeGroup;
class SceneObject;
class Text;
class CinematicTool;
class DailyUI;
class LeaderBoardUI;
class DrawStats;
class PagedScrollView;
class SettingUI;
class Toggle;
class VegasStats;
class WinUI;

class UIManager : public MonoSingleton<UIManager>, public SessionScreens {
public:
    static constexpr float AnnouncementFadeIn = 0.15f;
    // How long "No more usefull move" stays before it fades out.
    static constexpr float NoMoveAnnouncementSeconds = 1.5f;
    static constexpr float NormalReplaySpeed = 0.5f;  // seconds per demonstration move
    static constexpr float DoubleReplaySpeed = 0.25f;
    static constexpr float QuadReplaySpeed = 0.125f;
    static constexpr const char* NoUsefulMove = "No more usefull move";
    // The pop-up buttons sit this far left and right of the centre; one alone is centred.
    static constexpr float PopUpButtonX = 200;
    // Pop-up messages are broken into lines of at most this many characters.
    static constexpr size_t PopUpLineLength = 34;

    // --- Display objects (set by the screens builder) --------------------------------
    SceneObject* DisableInput = nullptr;
    WinUI* winUIScript = nullptr;  // the result screen's component
    SettingUI* settingUIScript = nullptr;
    DailyUI* dailyUIScript = nullptr;  // the daily screen's component
    LeaderBoardUI* leaderBoardUIScript = nullptr;
    SceneObject* ShowLeaderBoard = nullptr;  // the leaderboard's button: Winning mode, network reachable
    // Whether the game's server answers, wired by the app; none: never.
    std::function<bool()> isNetworkReachable;
    CinematicTool* CinematicToolScript = nullptr;  // the win celebration before the result screen
    Text* PopUpText = nullptr;
    Text* PopUpTitle = nullptr;
    Button* PopUpButton1 = nullptr;
    Button* PopUpButton2 = nullptr;
    Text* TimeText = nullptr;
    Text* StepText = nullptr;
    Text* ScoreText = nullptr;
    Text* GamemodeText = nullptr;
    Text* DailyDayText = nullptr;  // under the mode: the daily day and the deal's difficulty
    FadeGroup* AnnouncementTextCanvas = nullptr;
    Text* AnnouncementText = nullptr;
    SceneObject* footerButton = nullptr;
    SceneObject* AutoCompleteBt = nullptr;
    SceneObject* SlipBt = nullptr;     // "See where it slipped", where auto-complete sits
    Text* WinnableMark = nullptr;      // beside the move count
    Button* ReplayDealBt = nullptr;
    SceneObject* AutoPlay = nullptr;
    Toggle* X1AutoPlay = nullptr;
    // The statistics pages (0 draw one, 1 draw three, 2 Vegas) and their tabs.
    PagedScrollView* StatScroll = nullptr;
    std::vector<Toggle*> StatToggle;
    DrawStats* draw1StatsScript = nullptr;
    DrawStats* draw3StatsScript = nullptr;
    VegasStats* vegasStatScript = nullptr;
    // The footer and what rests on it, raised together by SetFooterRaise.
    std::vector<EdgeAnchor*> FooterAnchors;

    // --- State ------------------------------------------------------------------------
    bool Draw1Pick = true;
    CalendarDay dayPick = CalendarDays::LocalToday();
    ScreenSession* session = nullptr;
    TableControls table;
    // Ends the app once the game is saved; unset, the engine is asked to quit.
    std::function<void()> quitApp;

    // "mm:ss", or "hh:mm:ss" from one hour on.
    static std::string ClockText(int totalSeconds);
    // "Mar 7": the abbreviated month and the day without a leading zero.
    static std::string DayText(CalendarDay day);
    // text broken at spaces into lines of at most width characters (longer words stay whole).
    static std::string WrapWords(const std::string& text, size_t width);

    // --- Screens and the pop-up dialog -----------------------------------------------
    // The overlay screens; Screen is null for a kind not built.
    ScreenStack& Screens() { return screens_; }
    SceneObject* Screen(GameScreen kind) const { return screens_.Find(kind); }
    // Opens screen, or closes it when it is open; every other screen closes.
    void SettingButtonClick(SceneObject* screen);
    // Closes every open screen but the pop-up dialog; hides the auto-complete
    // button and the demonstration bar.
    void DisableAllSideUI();
    void ShowPopUp(const std::string& text, const std::string& title, std::function<void()> actionYes,
                   std::function<void()> actionNo, const std::string& yesText, const std::string& noText);
    void ShowPopUp(const std::string& text, const std::string& title, std::function<void()> actionYes,
                   const std::string& yesText);
    // Closes the pop-up dialog.
    void DoNoThing();
    // Sets the session's pause flag from whether a screen is open, on the next scheduler pass.
    void CheckPauseGame();
    bool AnyScreenOpen() const { return screens_.AnyOpen(); }
    // Saves, reports the quit and ends the app.
    void QuitGame();
    // Raises the footer (and what sits on it) by units, for a banner below it.
    void SetFooterRaise(float units);

    // --- Game buttons (UIManagerButtons.cpp) ---------------------------------------------
    void RandomDealClick(bool b);
    void WinningDealClick(bool b);
    void VegasClick(bool b);
    void NewGameClick();
    void ReplayDealClick();
    void DailyPlayClick(bool haveSound);
    void HintsClick();
    void UndoClick();
    void AutoComplete();
    void AutoPlayClick();
    void AutoPlay_Pause(bool b);
    void AutoPlay_Play(bool b);
    void AutoPlay_X2(bool b);
    void AutoPlay_X4(bool b);
    void AutoPlayStop();
    void ButtonClick();
    void ToggleClick();

    // --- Win sequence and statistics (UIManagerResult.cpp) ------------------------------
    // The session's win hook: the won game's figures go to the result screen,
    // then the celebration plays and shows it.
    void OnWinSequence(int step, int score, int total, int seconds);
    void ShowWinScreen();
    // The statistics tabs (acting when turned on), the swipe, and the reset with its dialog.
    void StatDraw1Toggle(bool b);
    void StatDraw3Toggle(bool b);
    void StatVegasToggle(bool b);
    void StatScorllChange(int page);
    void ResetStatsClick();
    void ResetConfirmed();

    // --- TableScreens / SessionScreens -----------------------------------------------
    void SetInputBlocked(bool blocked) override;
    bool InputBlocked() const override;
    void ShowAnnouncement(const std::string& text) override;
    void HideAnnouncement(float seconds) override;
    void ShowAutoComplete(bool shown) override;
    bool IsDraw1Pick() const override { return Draw1Pick; }
    void PlaySound(const std::string& name) override;
    void PlayFoundation() override;
    void CaculateTime(int totalSeconds) override;
    void UpdateStep() override;
    void SetScoreText(const std::string& text) override;
    float FooterRaise() const override;
    void SetGamemodeText(gamesModeState mode) override;
    // The leaderboard's button shows in Winning mode while the network is reachable.
    void ShowLeaderBoardButton(gamesModeState mode);
    void SetDifficultyText(const std::string& word) override;
    void SetWinnableMark(const std::string& state) override;
    void ShowSlipOffer(bool shown) override;
    void SetReplayInteractable(bool interactable) override;
    void SetDraw1Pick(bool drawOne) override { Draw1Pick = drawOne; }
    void SetDayPick(CalendarDay day) override { dayPick = day; }
    // The daily screen's side, set by its builder.
    std::function<void()> startDailyCalendars;
    std::function<void(CalendarDay)> markDailyDone;
    void StartDailyCalendars() override {
        if (startDailyCalendars) startDailyCalendars();
    }
    void MarkDailyDone(CalendarDay day) override {
        if (markDailyDone) markDailyDone(day);
    }

    // --- Script access ----------------------------------------------------------------
    // Buttons and toggles by their stable names ("undo", "popup-yes", ...).
    void RegisterButton(const std::string& name, SceneObject* button);
    SceneObject* FindButton(const std::string& name) const;
    std::vector<std::string> ButtonNames() const;
    // Names of the open screens, in their fixed order ("GameMode", "PopUp").
    std::vector<std::string> OpenScreens() const { return screens_.OpenNames(); }
    std::string PopUpTitleText() const;
    std::string PopUpMessage() const { return popUpMessage_; }

    void Start() override;
    void Update() override;

private:
    Routine TimeDisplay();
    Routine StopAutoPlay();
    Routine FadeOutLater(float seconds);
    void DealMode(gamesModeState mode, const char* action, const char* counter);
    void SetFooterShown(bool shown);
    void WirePopUpButton(Button* button, std::function<void()> action, const std::string& label, float x);
    void SetPopUpTexts(const std::string& text, const std::string& title);
    CurrentGameState* Game() const;
    void ShowModeDetail();

    ScreenStack screens_;
    bool dailyMode_ = false;
    std::string difficultyWord_;
    std::map<std::string, Handle<SceneObject>> buttons_;
    std::string popUpMessage_;  // as given, before line breaking
    RoutineHandle announcementFade_;
};
