#pragma once
// What the daily screen needs of the rest of the game, handed by reference to
// its builder, which gives it to the screen's controller and its two month
// grids (the screens adapt the session and the screen manager to it): today's
// date and the player record of the session, the draw mode and the chosen day
// held by the screen manager, the difficulty of a day's deal, the play
// button's handler (which deals the chosen day), its sounds and the names
// scripts press its buttons by. It outlives the screen.

#include <optional>
#include <string>

#include "session/CalendarDay.h"
#include "session/PlayerStat.h"

class SceneObject;

class DailyLinks {
public:
    virtual ~DailyLinks() = default;

    virtual CalendarDay Today() const = 0;
    virtual const PlayerStat& Player() const = 0;
    // The draw mode whose statuses show (true: draw one), and its change by the tabs.
    virtual bool Draw1Pick() const = 0;
    virtual void SetDraw1Pick(bool drawOne) = 0;
    virtual void SetDayPick(CalendarDay day) = 0;
    // The difficulty word of a day's deal in a draw mode (true: draw one), ""
    // for none, or nothing yet while that mode's deals are still loading.
    virtual std::optional<std::string> Difficulty(CalendarDay day, bool drawOne) const = 0;
    virtual void Play() = 0;
    virtual void PlaySound(const std::string& name) = 0;
    virtual void RegisterButton(const std::string& name, SceneObject* button) = 0;
};
