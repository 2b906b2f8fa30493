#pragma once
// The game session: owns the player record and the game in progress, loads
// them at start, restores the saved game or deals a first one, runs the play
// clock and the idle penalty, counts moves, ends games with statistics,
// trophies and the adaptive win-rate targets, and saves at pause and quit.
//
// Start-up waits on the boot controller (DoneBooting) and reports DoneInit
// when the first deal is on the table: latches that the boot controller and
// the session await, and that everyone else reads as flags.
//
// Sections of the source: 1. start-up  2. every frame  3. game steps
// 4. ending a game  5. saving  6. analytics values

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Latch.h"
#include "model/CurrentGameState.h"
#include "runtime/SingleMonoSingleton.h"
#include "session/CalendarDay.h"
#include "session/PlayerDataFiles.h"
#include "session/PlayerStat.h"
#include "table/TableSession.h"

class BootAssets;
class GameManager;
class SessionHooks;
class SessionScreens;
class GameModes;

class GameStates : public SingleMonoSingleton<GameStates>, public TableSession {
public:
    static constexpr float IdlePenaltySeconds = 15;
    static constexpr float GameplayEventSeconds = 5;

    Latch DoneCreated;  // the session has started
    Latch DoneBooting;  // set by the boot controller once the boot loads are in
    Latch DoneInit;     // the first deal (or the restored game) is on the table
    bool Pause = true;
    CurrentGameState currentGameState;
    float idleTime = 0;
    bool isResume = false;
    bool firstMove = false;
    bool isLoadGameState = false;
    PlayerStat playerStat = PlayerStat::FirstStart();
    bool isLoadPlayerStat = false;
    CalendarDay DayPlaying = CalendarDays::LocalToday();
    GameManager* gameManagerScript = nullptr;
    SessionScreens* uIManagerScript = nullptr;
    GameModes* gameModes = nullptr;
    BootAssets* bootAssets = nullptr;  // the asset loader, wired by the app
    std::string playerdataFilePath;
    std::string currentGameStateFilePath;
    float tracking_gameInterval = 0;

    // Today's date for the calendar upkeep; tests and scripts may fix it.
    std::function<CalendarDay()> Today = CalendarDays::LocalToday;
    // Called with the won game's figures when the win sequence should play
    // (the screens' hook): step, score, total, seconds.
    std::function<void(int, int, int, int)> OnWinSequence;
    // What the session tells the rest of the game; wired by the app before start.
    void SetHooks(SessionHooks& hooks) { hooks_ = &hooks; }

    // --- TableSession -----------------------------------------------------------
    CurrentGameState& GameState() override { return currentGameState; }
    bool IsDrawOne() override { return playerStat.setting.Draw1; }
    void SetDrawOne(bool drawOne) override { playerStat.setting.Draw1 = drawOne; }
    void NewGame() override;
    void StartPlay() override;
    void Move() override;
    void ChangeScore(int points) override;
    void EndPlay() override;
    void SetPause(bool paused) override { Pause = paused; }

    void OnQuitGame();
    // Puts a game back on the table as it stood after its first `actions`
    // actions (its undo history cut there), playing on.
    void ReturnTo(const CurrentGameState& record, size_t actions);
    void SendGameplayTracking(const std::string& evt, std::vector<std::string> param);
    // (21 - face-down pile cards) * 100 / 21, as text.
    std::string Progression() const;
    // The catalogue WinRate of the deal being played, or 0.
    int CurrentWinRate() const;
    // The difficulty word of the deal being played, "" when it is not a catalogue deal.
    std::string CurrentDifficulty() const;
    // The current deal's catalogue ID ("desk1_123_0"), empty when the catalogue lacks it.
    std::string CurrentDeskId() const;
    std::string ScoreText() const;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::optional<int> CatalogueWinRate() const;
    Routine StartUp();
    // The deal catalogue the first deal needs (0 draw one, 1 draw three).
    int FirstCatalogue() const;
    Routine LoadData();
    void dealFirstDeal();
    void EndVegasGame();
    void EndStandardGame();
    void AdaptWinRate(bool done);
    void ResetGameRecord();

    std::unique_ptr<PlayerDataFiles> files_;
    SessionHooks* hooks_ = nullptr;
};
