#pragma once
// The screens' view of the game: ScreenSession over the game session
// (GameStates) and its deal operations (GameModes).

#include "engine/core/Handle.h"
#include "screens/ScreenSession.h"

class GameModes;
class GameStates;

class SessionLink : public ScreenSession {
public:
    SessionLink(GameStates& states, GameModes& modes);

    CurrentGameState& GameState() override;
    PlayerStat& Player() override;
    void SetPause(bool pause) override;
    void SetDayPlaying(CalendarDay day) override;
    CalendarDay DayPlaying() const override;
    CalendarDay Today() const override;
    void SendGameplayTracking(const std::string& evt, std::vector<std::string> param) override;
    std::string Progression() const override;
    // The deal counters of the user journey (TrackingHelper).
    void AddJourneyCount(const std::string& counter) override;
    void OnQuitGame() override;
    void RandomDeal(gamesModeState mode) override;
    void DailyDeal(CalendarDay day) override;
    void ReplayDeal() override;
    std::optional<std::string> DailyDifficulty(CalendarDay day, bool drawOne) const override;
    void SetWinHook(std::function<void(int, int, int, int)> hook) override;
    void SetStockInteractable(bool interactable) override;
    CinematicStage Stage() override;

private:
    GameStates& states_;
    GameModes& modes_;
};
