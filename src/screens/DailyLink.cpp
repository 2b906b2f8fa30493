/*
 * Passes the daily screen's requests straight on: the day, the player record and the difficulty
 * are read from the session, while picks, play, sounds and button registration go to the screen
 * manager. Nothing is cached here, so both references must outlive this component.
 */
#include "screens/DailyLink.h"

#include "screens/ScreenSession.h"
#include "screens/UIManager.h"

CalendarDay DailyLink::Today() const { return session_.Today(); }

const PlayerStat& DailyLink::Player() const { return session_.Player(); }

bool DailyLink::Draw1Pick() const { return ui_.IsDraw1Pick(); }

void DailyLink::SetDraw1Pick(bool drawOne) { ui_.SetDraw1Pick(drawOne); }

void DailyLink::SetDayPick(CalendarDay day) { ui_.SetDayPick(day); }

std::optional<std::string> DailyLink::Difficulty(CalendarDay day, bool drawOne) const { return session_.DailyDifficulty(day, drawOne); }

void DailyLink::Play() { ui_.DailyPlayClick(true); }

void DailyLink::PlaySound(const std::string& name) { ui_.PlaySound(name); }

void DailyLink::RegisterButton(const std::string& name, SceneObject* button) { ui_.RegisterButton(name, button); }
