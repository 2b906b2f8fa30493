#pragma once
// What the game session asks of the screens (UIManager) beyond what the table
// asks: the game mode label, the replay button and the draw pick. The screen
// manager implements it.

#include <string>

#include "model/CurrentGameState.h"
#include "session/CalendarDay.h"
#include "table/TableScreens.h"

class SessionScreens : public TableScreens {
public:
    virtual void SetGamemodeText(gamesModeState mode) = 0;
    // The deal's difficulty word beside the mode ("" shows none).
    virtual void SetDifficultyText(const std::string& word) = 0;
    // The winnable-from-here mark: "yes", "no" or "" (none).
    virtual void SetWinnableMark(const std::string&) {}
    // The "See where it slipped" offer after a lost game.
    virtual void ShowSlipOffer(bool) {}
    // The replay-deal button is not usable in Vegas.
    virtual void SetReplayInteractable(bool interactable) = 0;
    virtual void SetDraw1Pick(bool drawOne) = 0;
    // The day chosen on the daily screen (also the day the mode label shows).
    virtual void SetDayPick(CalendarDay day) = 0;
    // The daily calendars: laid out once the player data is loaded; a won day's cell marked at once.
    virtual void StartDailyCalendars() {}
    virtual void MarkDailyDone(CalendarDay) {}
};
