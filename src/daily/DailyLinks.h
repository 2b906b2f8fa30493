#pragma once
// What the daily screen needs of the rest of the game, set by whoever builds
// it: today's date and the player record of the session, the draw mode and
// the chosen day held by the screen manager, the difficulty of a day's deal,
// its play button handler (which deals the chosen day) and its sounds.

#include <functional>
#include <string>

#include "session/CalendarDay.h"
#include "session/PlayerStat.h"

struct DailyLinks {
    std::function<CalendarDay()> today;
    std::function<PlayerStat*()> player;
    std::function<bool()> draw1Pick;
    std::function<void(bool)> setDraw1Pick;
    std::function<void(CalendarDay)> setDayPick;
    // The difficulty word of a day's deal in a draw mode (true: draw one), "" for none.
    std::function<std::string(CalendarDay, bool)> difficulty;
    std::function<void()> play;
    std::function<void(const std::string&)> playSound;
};
