#pragma once
// Choosing and dealing the next deal for each game mode: near the player's
// win-rate target (Random, Winning), uniformly (Vegas), by calendar day
// (Daily) or the same deal again (replay). Every operation first ends the
// running game, so an abandoned game counts as played and lost. A deal in a
// draw mode whose catalogue has not arrived yet waits for it.

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Component.h"
#include "model/CurrentGameState.h"
#include "model/DeskData.h"
#include "session/CalendarDay.h"

class GameManager;
class GameStates;
class SessionScreens;

class GameModes : public Component {
public:
    GameStates* gameStates = nullptr;
    GameManager* gameManager = nullptr;
    SessionScreens* screens = nullptr;
    // A developer override: when set, RandomDeal deals this deal number.
    std::optional<int> leaderboardTest;

    void RandomDeal(gamesModeState newmode);
    // Deals entry currentDeskIndex of catalogue currentDesk.
    void CallLoadNewLV();
    void DailyDeal(CalendarDay day);
    void ReplayDeal();
    // The difficulty word of a day's deal in a draw mode, "" when the catalogue has none.
    std::optional<std::string> DailyDifficulty(CalendarDay day, bool drawOne) const;

    // The random source for deal choices; tests may seed it.
    std::mt19937 random{std::random_device{}()};

private:
    // The entry of a day's deal in catalogue 0 (draw one) or 1, or nothing (reported when report is set).
    std::optional<int> DailyEntry(CalendarDay day, int catalogue, bool report) const;
    // The desk of a catalogue entry, or nothing (reported) when it is missing or broken.
    std::optional<DeskData> DealOf(int catalogue, int index);
    void Deal(bool isReplay);
    // Picks a deal near the player's win-rate target (uniformly in Vegas) and deals it.
    void DealForTarget(gamesModeState mode);
    // Deals now when the current catalogue is at hand, else once it arrives.
    void WhenCatalogueArrives(std::function<void()> deal);
    Routine DealOnArrival(int catalogue, std::function<void()> deal);
    void AnnounceMissingCatalogue();
};
