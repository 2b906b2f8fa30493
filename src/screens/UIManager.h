#pragma once
// The screen manager: everything drawn over the card table. The heads-up
// display (play time, moves, score, game mode with the daily day), the
// announcement line, the footer buttons that drive the table, the
// auto-complete button, the how-to-win demonstration bar, the overlay screens
// (mode choice, pop-up dialog, and the others as they arrive), the full-screen
// input blocker and the back key.
//
// The manager is the facade: the overlay screens, their opening and closing
// and the back key are the screen stack's (ScreenStack.h), and each screen
// has its controller (PopUpDialog, StatsScreen, SettingUI, WinUI, DailyUI,
// LeaderBoardUI, ...). The builders hand the pieces over once (ScreenParts.h).
// The back key with no screen open stops the demonstration or asks whether
// to leave the game.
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
#include "screens/ScreenParts.h"
#include "screens/ScreenSession.h"
#include "screens/ScreenStack.h"
#include "screens/TableControls.h"
#include "session/CalendarDay.h"
#include "session/SessionScreens.h"

class SceneObject;

class UIManager : public MonoSingleton<UIManager>, public SessionScreens {
public:
    static constexpr float AnnouncementFadeIn = 0.15f;
    // How long "No more usefull move" stays before it fades out.
    static constexpr float NoMoveAnnouncementSeconds = 1.5f;
    static constexpr float NormalReplaySpeed = 0.5f;  // seconds per demonstration move
    static constexpr float DoubleReplaySpeed = 0.25f;
    static constexpr float QuadReplaySpeed = 0.125f;
    static constexpr const char* NoUsefulMove = "No more usefull move";

    // --- Wiring (the screens builder and the app) -------------------------------------
    void SetSession(ScreenSession* session) { session_ = session; }
    ScreenSession* Session() const { return session_; }
    void SetTable(TableControls& table) { table_ = &table; }
    // The built pieces, handed over once.
    void Attach(ScreenParts parts) { parts_ = std::move(parts); }
    const ScreenParts& Parts() const { return parts_; }
    // Ends the app once the game is saved; unset, the engine is asked to quit.
    void SetQuitApp(std::function<void()> quit) { quitApp_ = std::move(quit); }
    // Whether the game's server answers; unset: never.
    void SetNetworkReachable(std::function<bool()> reachable) { isNetworkReachable_ = std::move(reachable); }
    CalendarDay DayPick() const { return dayPick_; }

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
    bool IsDraw1Pick() const override { return draw1Pick_; }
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
    void SetDraw1Pick(bool drawOne) override { draw1Pick_ = drawOne; }
    void SetDayPick(CalendarDay day) override { dayPick_ = day; }
    void StartDailyCalendars() override;
    void MarkDailyDone(CalendarDay day) override;

    // --- Script access ----------------------------------------------------------------
    // Buttons and toggles by their stable names ("undo", "popup-yes", ...).
    void RegisterButton(const std::string& name, SceneObject* button);
    SceneObject* FindButton(const std::string& name) const;
    std::vector<std::string> ButtonNames() const;
    // Names of the open screens, in their fixed order ("GameMode", "PopUp").
    std::vector<std::string> OpenScreens() const { return screens_.OpenNames(); }
    std::string PopUpTitleText() const;
    std::string PopUpMessage() const;

    void Start() override;
    void Update() override;

private:
    Routine TimeDisplay();
    Routine StopAutoPlay();
    Routine FadeOutLater(float seconds);
    void DealMode(gamesModeState mode, const char* action, const char* counter);
    void SetFooterShown(bool shown);
    CurrentGameState* Game() const;
    // What the table offers; nothing before it is wired.
    TableControls::Offers Offered() const;
    void ShowModeDetail();
    void ShowStatPage(int page, const char* action);

    ScreenStack screens_;
    ScreenParts parts_;
    ScreenSession* session_ = nullptr;
    TableControls* table_ = nullptr;
    std::function<void()> quitApp_;
    std::function<bool()> isNetworkReachable_;
    bool draw1Pick_ = true;
    CalendarDay dayPick_ = CalendarDays::LocalToday();
    bool dailyMode_ = false;
    std::string difficultyWord_;
    std::map<std::string, Handle<SceneObject>> buttons_;
    RoutineHandle announcementFade_;
};
