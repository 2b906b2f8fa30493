#pragma once
// What the screens ask of the game session and its deal operations: the game
// record, the pause flag, the played day, gameplay analytics, the user-journey
// counters, saving at quit, and the four ways to deal. SessionLink implements
// it over GameStates and GameModes; tests use a fake.

#include <string>
#include <vector>

#include "session/CalendarDay.h"
#include "session/CurrentGameState.h"

class ScreenSession {
public:
    virtual ~ScreenSession() = default;

    virtual CurrentGameState& GameState() = 0;
    // The game clock stops while the flag is set.
    virtual void SetPause(bool pause) = 0;
    virtual void SetDayPlaying(CalendarDay day) = 0;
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
};
