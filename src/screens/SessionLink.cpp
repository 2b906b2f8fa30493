#include "screens/SessionLink.h"

#include "session/GameModes.h"
#include "session/GameStates.h"

SessionLink::SessionLink(GameStates& states, GameModes& modes) : states_(states), modes_(modes) {}

CurrentGameState& SessionLink::GameState() { return states_.currentGameState; }

void SessionLink::SetPause(bool pause) { states_.Pause = pause; }

void SessionLink::SetDayPlaying(CalendarDay day) { states_.DayPlaying = day; }

void SessionLink::SendGameplayTracking(const std::string& evt, std::vector<std::string> param) {
    states_.SendGameplayTracking(evt, std::move(param));
}

std::string SessionLink::Progression() const { return states_.Progression(); }

void SessionLink::OnQuitGame() { states_.OnQuitGame(); }

void SessionLink::RandomDeal(gamesModeState mode) { modes_.RandomDeal(mode); }

void SessionLink::DailyDeal(CalendarDay day) { modes_.DailyDeal(day); }

void SessionLink::ReplayDeal() { modes_.ReplayDeal(); }
