#pragma once
// What the screens ask of the game session and its deal operations: the game
// record, the player record, the pause flag, the played day, gameplay
// analytics, the user-journey counters, saving at quit, the four ways to
// deal, the win sequence hook and the stock button. SessionLink implements it
// over GameStates and GameModes; tests use a fake.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/CurrentGameState.h"
#include "screens/CinematicStage.h"
#include "session/CalendarDay.h"
#include "session/PlayerStat.h"

class ScreenSession {
public:
    virtual ~ScreenSession() = default;

    virtual CurrentGameState& GameState() = 0;
    // Statistics, settings and daily progress; the session saves it at pause and quit.
    virtual PlayerStat& Player() = 0;
    // The game clock stops while the flag is set.
    virtual void SetPause(bool pause) = 0;
    virtual void SetDayPlaying(CalendarDay day) = 0;
    virtual CalendarDay DayPlaying() const = 0;
    // Today as the session's calendar sees it.
    virtual CalendarDay Today() const = 0;
    // A gameplay event with the standard gameplay pairs appended.
    virtual void SendGameplayTracking(const std::string& evt, std::vector<std::string> param) = 0;
    // (21 - face-down pile cards) * 100 / 21, as text.
    virtual std::string Progression() const = 0;
    // Adds one to the user-journey counter of that name.
    virtual void AddJourneyCount(const std::string& counter) = 0;
    // Saves both player files and reports the quit.
    virtual void OnQuitGame() = 0;

    // Each ends the running game first.
    virtual void RandomDeal(gamesModeState mode) = 0;
    virtual void DailyDeal(CalendarDay day) = 0;
    virtual void ReplayDeal() = 0;
    // The difficulty word of a day's deal in a draw mode, "" when there is none.
    virtual std::optional<std::string> DailyDifficulty(CalendarDay, bool /*drawOne*/) const { return ""; }

    // The session calls hook(step, score, total, seconds) when a won game ends.
    virtual void SetWinHook(std::function<void(int, int, int, int)> hook) = 0;
    // No play behind the result screen: its stock button is held until the next deal.
    virtual void SetStockInteractable(bool interactable) = 0;
    // The table's pieces for the win cinematic (not Ready() without a table).
    virtual CinematicStage Stage() = 0;
};
