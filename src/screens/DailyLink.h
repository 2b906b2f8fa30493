#pragma once
// The daily screen's links (DailyLinks) over the screens' session and the
// screen manager. It sits on the daily screen's frame, so it lives as long
// as the screen it serves.

#include "daily/DailyLinks.h"
#include "engine/core/Component.h"

class ScreenSession;
class UIManager;

class DailyLink : public Component, public DailyLinks {
public:
    DailyLink(ScreenSession& session, UIManager& ui) : session_(session), ui_(ui) {}

    CalendarDay Today() const override;
    const PlayerStat& Player() const override;
    bool Draw1Pick() const override;
    void SetDraw1Pick(bool drawOne) override;
    void SetDayPick(CalendarDay day) override;
    std::optional<std::string> Difficulty(CalendarDay day, bool drawOne) const override;
    void Play() override;
    void PlaySound(const std::string& name) override;
    void RegisterButton(const std::string& name, SceneObject* button) override;

private:
    ScreenSession& session_;
    UIManager& ui_;
};
