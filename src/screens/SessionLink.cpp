#include "screens/SessionLink.h"

#include "engine/ui/Button.h"
#include "session/GameModes.h"
#include "session/GameStates.h"
#include "table/GameManager.h"

SessionLink::SessionLink(GameStates& states, GameModes& modes) : states_(states), modes_(modes) {}

CurrentGameState& SessionLink::GameState() { return states_.currentGameState; }

PlayerStat& SessionLink::Player() { return states_.playerStat; }

void SessionLink::SetPause(bool pause) { states_.Pause = pause; }

void SessionLink::SetDayPlaying(CalendarDay day) { states_.DayPlaying = day; }

CalendarDay SessionLink::DayPlaying() const { return states_.DayPlaying; }

CalendarDay SessionLink::Today() const { return states_.Today ? states_.Today() : CalendarDays::LocalToday(); }

void SessionLink::SendGameplayTracking(const std::string& evt, std::vector<std::string> param) {
    states_.SendGameplayTracking(evt, std::move(param));
}

std::string SessionLink::Progression() const { return states_.Progression(); }

void SessionLink::OnQuitGame() { states_.OnQuitGame(); }

void SessionLink::RandomDeal(gamesModeState mode) { modes_.RandomDeal(mode); }

void SessionLink::DailyDeal(CalendarDay day) { modes_.DailyDeal(day); }

void SessionLink::ReplayDeal() { modes_.ReplayDeal(); }

void SessionLink::SetWinHook(std::function<void(int, int, int, int)> hook) { states_.OnWinSequence = std::move(hook); }

void SessionLink::SetStockInteractable(bool interactable) {
    GameManager* table = states_.gameManagerScript;
    if (table && table->StockButton) table->StockButton->SetInteractable(interactable);
}
