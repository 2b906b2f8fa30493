/*
 * Runs a session as one cycle around two records, currentGameState and playerStat. Start-up loads
 * both, waits for DoneBooting, then restores the saved game or asks GameModes for a deal. NewGame
 * refreshes the display, StartPlay marks the game as running, Move releases the clock that Update
 * advances, and EndPlay books the result before it clears the counters. isPlaying decides whether
 * an ended game counts at all, and isDone whether it counts as finished. Saving is gated by a flag
 * for each record, so a quit during start-up cannot overwrite a file with default values.
 */
#include "session/GameStates.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "model/DealDifficulty.h"
#include "model/GamePlayTool.h"
#include "model/ScoreRules.h"
#include "services/TrackingHelper.h"
#include "services/TrackingLog.h"
#include "session/BootAssets.h"
#include "session/GameModes.h"
#include "session/SessionHooks.h"
#include "session/SessionScreens.h"
#include "table/GameManager.h"

namespace {
// The return after the switch covers a value outside the four modes, such as one cast from a bad
// number.
const char* ModeName(gamesModeState mode) {
    switch (mode) {
        case gamesModeState::Random: return "Random";
        case gamesModeState::Winning: return "Winning";
        case gamesModeState::Daily: return "Daily";
        case gamesModeState::Vegas: return "Vegas";
    }
    return "Random";
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative character
    // values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Together with !isDone this tells a restorable game from a blank record. FirstCatalogue and
// dealFirstDeal must apply the same test, or start-up would load one catalogue and deal from
// another.
bool DeskHasContent(const DeskData& desk) {
    return desk.CardCount() > 0;
}
}  // namespace

// --- 1. Start-up --------------------------------------------------------------------

void GameStates::Start() {
    // The table and the hooks are used without null checks further on, so both are required here.
    // The screens, GameModes and the asset loader are optional and tested where they are used.
    if (!gameManagerScript || !hooks_) {
        Log::Error(std::string("GameStates: no ") + (gameManagerScript ? "session hooks" : "table") +
                   " wired; the game cannot start");
        // The negated string literal is false, so this stops a debug build. With NDEBUG the assert
        // vanishes and the return below ends start-up, leaving DoneCreated unset.
        assert(!"GameStates started without its table or its hooks");
        return;
    }
    StartRoutine(StartUp());
    DoneCreated.Set();
}

// Two small files, read at once: a frame spent waiting here would only put
// off the boot loads, which start once the player's choices are known.
Routine GameStates::LoadData() {
    files_ = std::make_unique<PlayerDataFiles>(Paths::DataFolder(), SettingsStore::Shared());
    playerdataFilePath = files_->playerdataFilePath;
    currentGameStateFilePath = files_->currentGameStateFilePath;
    files_->LoadPlayer(playerStat);
    isLoadPlayerStat = true;
    files_->LoadGameState(currentGameState);
    // Nothing is awaited here; this statement is what makes the function a coroutine.
    co_return;
}

Routine GameStates::StartUp() {
    // Must come first: the catalogue choice, the hand mode and the sound settings below all read
    // the loaded records.
    co_await LoadData();
    gameManagerScript->generateCardInstance();
    if (bootAssets)
        bootAssets->GetAsset(FirstCatalogue());
    else
        Log::Error("GameStates: no asset loader wired; the boot loads do not start");
    hooks_->LoadThemes();  // loads the saved background and card face, the two other boot loads
    hooks_->ApplyHandMode(playerStat.setting.LeftHand);
    hooks_->PreCheckRewardRating();
    co_await DoneBooting.Wait();
    co_await NextFrame();

    CalendarDay today = Today();
    playerStat.dailyDatas.Upkeep(int(today.year()), int(unsigned(today.month())));
    hooks_->ApplySoundSettings(playerStat.setting.Sound, playerStat.setting.Music);
    if (uIManagerScript) {
        uIManagerScript->SetDraw1Pick(playerStat.setting.Draw1);
        uIManagerScript->StartDailyCalendars();
    }
    dealFirstDeal();
}

// A saved game goes back on the table from its own catalogue; a new one is
// dealt in the player's draw mode.
int GameStates::FirstCatalogue() const {
    const CurrentGameState& game = currentGameState;
    // Any desk number other than 1 falls back to catalogue 0, so the result is a valid choice even
    // for an odd saved value.
    if (!game.isDone && DeskHasContent(game.deskData)) return game.currentDesk == 1 ? 1 : 0;
    return playerStat.setting.Draw1 ? 0 : 1;
}

// Three cases: an unfinished saved game is put back as it stood, an interrupted demonstration is
// dealt again from its catalogue entry, and otherwise a new Random deal is made. All of them end
// with the desk shared, saving enabled and the clock held.
void GameStates::dealFirstDeal() {
    CurrentGameState& game = currentGameState;
    if (!game.isDone && DeskHasContent(game.deskData)) {
        // The saved daily day first, so that the mode label shows it.
        if (auto day = CalendarDays::FromFileTime(game.DayPlaying)) DayPlaying = *day;
        if (uIManagerScript) {
            uIManagerScript->SetDayPick(DayPlaying);
            uIManagerScript->UpdateStep();
            uIManagerScript->SetGamemodeText(game.ModeStates);
            uIManagerScript->SetDifficultyText(CurrentDifficulty());
        }
        // Adding zero points passes the restored score through the floor and shows it.
        ChangeScore(0);
        // Remembers that a running game was restored. NewGame or EndPlay later reports what the
        // player did with it and clears the flag.
        isResume = game.isPlaying;
        // The flag has to be cleared, because StartPlay and Move ignore the player while it is
        // set.
        if (game.isAutoPlay) {
            // The app closed during the demonstration: deal that deal afresh.
            game.isAutoPlay = false;
            game.deskDatahistory.clear();
            if (gameModes) gameModes->CallLoadNewLV();
        } else {
            gameManagerScript->LoadLvFormDeskData(game.deskData);
            gameManagerScript->UpdateStockImage();
            if (uIManagerScript) {
                uIManagerScript->SetReplayInteractable(game.ModeStates != gamesModeState::Vegas);
                uIManagerScript->ShowAutoComplete(game.isWin);
                uIManagerScript->CaculateTime(static_cast<int>(game.PlayTime));
            }
        }
    } else if (gameModes) {
        gameModes->RandomDeal(gamesModeState::Random);
    }
    gameManagerScript->ShareDeskWith(currentGameState.deskData);
    // From here on a pause or quit may write the game file, since the record now matches the
    // table.
    isLoadGameState = true;
    DoneInit.Set();
    Pause = true;
}

// --- 2. Every frame -------------------------------------------------------------------

void GameStates::Update() {
    // A restored game already has isPlaying set, yet its clock stands still until Move clears
    // Pause and sets firstMove.
    if (!currentGameState.isPlaying || Pause || !firstMove) return;
    float dt = Time::DeltaTime();
    currentGameState.PlayTime += dt;
    TrackingHelper::Instance().userJourneySum.gameplay_duration += dt;
    tracking_gameInterval += dt;
    if (tracking_gameInterval > GameplayEventSeconds) {
        tracking_gameInterval = 0;
        // Frame rate of this single frame, cut to a whole number: 0.016 s gives 62. A zero frame
        // time reports 0 instead of dividing by zero.
        int fps = dt > 0 ? static_cast<int>(1.0f / dt) : 0;
        SendGameplayTracking("gameplay", {"gameplay_challenge", "default", "gameplay_fps", std::to_string(fps),
                                          "gameplay_progression", Progression()});
    }
    idleTime += dt;
    // Thinking for more than 15 seconds costs 2 points and restarts the count, so a long pause is
    // charged again and again. Vegas scores are money and are left alone.
    if (idleTime > IdlePenaltySeconds && currentGameState.ModeStates != gamesModeState::Vegas) {
        idleTime = 0;
        ChangeScore(-2);
    }
    // While the player thinks the loop may sleep: ask for the frames that are due.
    constexpr double Past = 0.001;
    // Both checks above use a strict greater-than, so the extra millisecond makes the woken frame
    // land past the limit. With 3 s on the event timer and 4 s idle, the smaller remainder is 2
    // and the request is 2.001 s.
    Engine::Current()->WakeIn(std::min(GameplayEventSeconds - tracking_gameInterval, IdlePenaltySeconds - idleTime) +
                              Past);
}

// --- 3. Game steps ----------------------------------------------------------------------

void GameStates::NewGame() {
    TrackingLog& tracking = TrackingLog::Instance();
    // No move was made in the restored game, so the player chose a new one instead. EndPlay
    // reports the other case, where firstMove is set.
    if (isResume && !firstMove) {
        isResume = false;
        tracking.SendEvent("pause_returning_behaviour", {"behaviour", "new_game"});
    }
    // ResetGameRecord leaves isDone as it was, so a won game stays marked as finished until this
    // point and start-up would not restore it.
    currentGameState.isDone = false;
    if (uIManagerScript) {
        uIManagerScript->UpdateStep();
        uIManagerScript->CaculateTime(0);
        uIManagerScript->ShowAutoComplete(false);
        uIManagerScript->SetDifficultyText(CurrentDifficulty());
    }
    ChangeScore(0);
    if (uIManagerScript && currentGameState.ModeStates == gamesModeState::Vegas) {
        // Before the first move the stake is not paid yet; show the bankroll after it.
        uIManagerScript->SetScoreText("Score " + std::to_string(playerStat.Vegas.Bankroll() - VegasStat::Stake));
    }
    tracking.SendEvent("new_level");
    tracking.SendEvent("play_game_mode", {"mode_name", ModeName(currentGameState.ModeStates)});
    SendGameplayTracking("gameplay_stage_start", {"gameplay_progression", "0"});
}

void GameStates::StartPlay() {
    // A demonstration must not pay a stake or mark the game as running, as EndPlay books
    // statistics for whatever has isPlaying set.
    if (currentGameState.isAutoPlay) return;
    // The stake is taken only on the step from not playing to playing, so repeated calls within
    // one game charge it once.
    if (!currentGameState.isPlaying && currentGameState.ModeStates == gamesModeState::Vegas) {
        playerStat.Vegas.MoneyCost -= VegasStat::Stake;
        ChangeScore(0);
    }
    currentGameState.isPlaying = true;
}

void GameStates::Move() {
    if (currentGameState.isAutoPlay) return;
    Pause = false;
    firstMove = true;
    idleTime = 0;
    currentGameState.Step += 1;
    if (uIManagerScript) uIManagerScript->UpdateStep();
}

std::string GameStates::ScoreText() const {
    int shown = currentGameState.Score;
    // Vegas shows the running total: 30 points on a bankroll of 100 read "Score 130".
    if (currentGameState.ModeStates == gamesModeState::Vegas) shown += playerStat.Vegas.Bankroll();
    return "Score " + std::to_string(shown);
}

// Points may be negative. Zero is used throughout to show the score again after the mode, the
// bankroll or the record has changed.
void GameStates::ChangeScore(int points) {
    bool vegas = currentGameState.ModeStates == gamesModeState::Vegas;
    currentGameState.Score = ScoreRules::Floor(currentGameState.Score + points, vegas);
    if (uIManagerScript) uIManagerScript->SetScoreText(ScoreText());
}

// --- 4. Ending a game --------------------------------------------------------------------

void GameStates::EndPlay() {
    TrackingLog& tracking = TrackingLog::Instance();
    CurrentGameState& game = currentGameState;
    if (isResume && firstMove) {
        isResume = false;
        tracking.SendEvent("pause_returning_behaviour",
                           {"behaviour", game.isDone ? "continue_and_finish" : "continue_and_quit"});
    }
    // Called before the statistics and the reset, so the hook still sees the steps, time and score
    // of the lost game.
    if (game.isPlaying && !game.isDone) hooks_->OnGameLost(game);
    if (game.isPlaying) {
        // Integer division sends whole minutes: 150 seconds become 2.
        tracking.SendEvent("end_level", {"time_played", std::to_string(static_cast<int>(game.PlayTime) / 60)});
        if (game.ModeStates == gamesModeState::Vegas) EndVegasGame();
        else EndStandardGame();
    }
    ResetGameRecord();
}

void GameStates::EndVegasGame() {
    CurrentGameState& game = currentGameState;
    VegasStat& vegas = playerStat.Vegas;
    vegas.GamesPlayed += 1;
    // Winning here means earning more than the stake, so an abandoned game can count as won and a
    // score equal to the stake does not.
    if (game.Score > VegasStat::Stake) vegas.GamesWon += 1;
    // Booked before the high score is compared, so that the bankroll read there can include this
    // game.
    vegas.MoneyWon += game.Score;
    vegas.HighScore = std::max(vegas.HighScore, vegas.Bankroll());
    if (game.isDone) {
        hooks_->PlayWinSound();
        // Vegas has no time bonus, so the same figure serves as score and total.
        if (OnWinSequence) OnWinSequence(game.Step, game.Score, game.Score, static_cast<int>(game.PlayTime));
    }
}

// Moves the target of the current draw mode by 5: down after a win, so that harder deals follow,
// and up after a loss. The clamp keeps it within 10 to 90; a win at 12 gives 7, which becomes 10.
void GameStates::AdaptWinRate(bool done) {
    int& target = playerStat.setting.Draw1 ? playerStat.Draw1RandomWinRate : playerStat.Draw3RandomWinRate;
    target += done ? -5 : 5;
    playerStat.Draw1RandomWinRate = std::clamp(playerStat.Draw1RandomWinRate, 10, 90);
    playerStat.Draw3RandomWinRate = std::clamp(playerStat.Draw3RandomWinRate, 10, 90);
}

void GameStates::EndStandardGame() {
    TrackingLog& tracking = TrackingLog::Instance();
    CurrentGameState& game = currentGameState;
    // Daily deals are picked by date, not by target, so their results must not shift it.
    if (game.ModeStates != gamesModeState::Daily) AdaptWinRate(game.isDone);

    int seconds = static_cast<int>(game.PlayTime);
    DrawStat oneGame;
    oneGame.GamesPlayed = 1;
    oneGame.TotalTime = seconds;
    // Groups the rate by tens: 47 / 10 * 10 gives 40. A deal without a known rate falls under 0.
    std::string accuracy = "game_winrate_" + std::to_string(CurrentWinRate() / 10 * 10);
    if (game.isDone) {
        tracking.TrackWinLevel();
        SendGameplayTracking("gameplay_stage_win", {"gameplay_progression", "100"});
        tracking.SendEvent(accuracy, {"is_win", "1"});
        // Kept before the time bonus replaces game.Score, because the win sequence receives both
        // figures. The statistics and SubmitWin use the score with the bonus.
        int gameScore = std::max(game.Score, 0);
        game.Score = ScoreRules::TimeBonus(game.Score, seconds);
        oneGame.FastestWin = seconds;
        oneGame.GamesWon = 1;
        oneGame.FewestMove = game.Step;
        oneGame.HighScore = game.Score;
        hooks_->PlayWinSound();
        if (OnWinSequence) OnWinSequence(game.Step, gameScore, game.Score, seconds);
        if (game.ModeStates == gamesModeState::Winning && !game.isAutoPlay) hooks_->SubmitWin(game);
        if (game.ModeStates == gamesModeState::Daily) {
            if (uIManagerScript) uIManagerScript->MarkDailyDone(DayPlaying);
            auto& statuses = playerStat.setting.Draw1 ? playerStat.dailyDatas.Draw1Statuses
                                                      : playerStat.dailyDatas.Draw3Statuses;
            int slot = DailyDatas::Slot(int(unsigned(DayPlaying.month())), int(unsigned(DayPlaying.day())));
            // The lists must have their full length before the slot is used as an index.
            playerStat.dailyDatas.Pad();
            // Tested before the day is marked done, so solving the same day again earns no second
            // trophy.
            if (statuses[static_cast<size_t>(slot)] == DayStatus::undone) playerStat.Trophy += 1;
            statuses[static_cast<size_t>(slot)] = DayStatus::done;
        }
    } else {
        SendGameplayTracking("gameplay_stage_giveup", {"gameplay_progression", Progression()});
        tracking.SendEvent(accuracy, {"is_win", "0"});
    }
    (playerStat.setting.Draw1 ? playerStat.Draw1 : playerStat.Draw3).add(oneGame, game.isDone);
}

void GameStates::ReturnTo(const CurrentGameState& record, size_t actions) {
    // Each history entry holds the desk from before its action, so the index must exist. With 5
    // entries and actions = 2, entry 2 is restored and entries 0 and 1 remain for undo.
    if (actions >= record.deskDatahistory.size() || !gameManagerScript) return;
    const DeskDatahistory& at = record.deskDatahistory[actions];
    CurrentGameState& game = currentGameState;
    game.ModeStates = record.ModeStates;
    game.DayPlaying = record.DayPlaying;
    game.currentDesk = record.currentDesk;
    game.currentDeskIndex = record.currentDeskIndex;
    game.isReplay = record.isReplay;
    // Assigned, not replaced: the table shares this desk record.
    game.deskData = at.deskData;
    game.deskDatahistory.assign(record.deskDatahistory.begin(),
                                record.deskDatahistory.begin() + static_cast<std::ptrdiff_t>(actions));
    game.Score = at.score;
    game.RerollCount = at.rerollCount;
    // Entries with a negative CardID occupy a place in the history but do not count as steps.
    game.Step = static_cast<int>(std::count_if(game.deskDatahistory.begin(), game.deskDatahistory.end(),
                                               [](const DeskDatahistory& h) { return h.CardID >= 0; }));
    game.PlayTime = record.PlayTime;
    // Set directly instead of through StartPlay, which would charge a Vegas stake again.
    game.isPlaying = true;
    game.isDone = false;
    game.isWin = false;
    game.isAutoPlay = false;
    // The draw mode must follow the catalogue the deal came from, whatever the player has picked
    // since.
    playerStat.setting.Draw1 = game.currentDesk == 0;
    gameManagerScript->LoadLvFormDeskData(game.deskData);
    gameManagerScript->UpdateStockImage();
    if (uIManagerScript) {
        uIManagerScript->SetGamemodeText(game.ModeStates);
        uIManagerScript->SetDifficultyText(CurrentDifficulty());
        uIManagerScript->UpdateStep();
        uIManagerScript->ShowAutoComplete(false);
    }
    ChangeScore(0);
}

// Clears the counters only. The desk, its catalogue position, the mode and isDone stay for the
// code that runs next.
void GameStates::ResetGameRecord() {
    CurrentGameState& game = currentGameState;
    game.isPlaying = false;
    idleTime = 0;
    game.PlayTime = 0;
    game.Step = 0;
    game.Score = 0;
    game.RerollCount = 0;
    game.isWin = false;
    game.HintCount = 0;
    game.UndoCount = 0;
    game.Line.clear();
    hooks_->AdsPlayGame();
    if (uIManagerScript) uIManagerScript->ShowAutoComplete(false);
}

// --- 5. Saving -------------------------------------------------------------------------

void GameStates::OnQuitGame() {
    // LoadData creates files_, so a quit before that has nowhere to write and nothing to save.
    if (!files_) return;
    if (isLoadPlayerStat) files_->SavePlayer(playerStat);
    if (isLoadGameState) {
        // DayPlaying is the live value; the record's copy is brought up to date only here, and
        // dealFirstDeal reads it back.
        currentGameState.DayPlaying = CalendarDays::ToFileTime(DayPlaying);
        files_->SaveGameState(currentGameState);
    }
}

void GameStates::OnApplicationPause(bool paused) {
    if (paused) OnQuitGame();
}

void GameStates::OnApplicationQuit() { OnQuitGame(); }

// --- 6. Analytics values -------------------------------------------------------------------

std::string GameStates::Progression() const {
    int hidden = 0;
    for (const auto& pile : currentGameState.deskData.Piles)
        for (const auto& card : pile->_list)
            if (card->status == cardStatus::unshowedInPlie) ++hidden;
    // Multiplying first keeps the precision of the integer division: 7 hidden cards give 14 * 100
    // / 21 = 66, while 21 give 0.
    return std::to_string((21 - hidden) * 100 / 21);
}

std::optional<int> GameStates::CatalogueWinRate() const {
    if (!gameManagerScript) return std::nullopt;
    const auto& catalogues = gameManagerScript->Catalogues();
    // A negative number turns into a huge size_t, so the single upper check below rejects it too.
    // A catalogue that is still empty also yields no rate.
    size_t c = static_cast<size_t>(currentGameState.currentDesk);
    size_t k = static_cast<size_t>(currentGameState.currentDeskIndex);
    if (c >= catalogues.size() || k >= catalogues[c].size()) return std::nullopt;
    return catalogues[c].WinRate(k);
}

std::string GameStates::CurrentDeskId() const {
    if (!gameManagerScript) return {};
    const auto& catalogues = gameManagerScript->Catalogues();
    size_t c = static_cast<size_t>(currentGameState.currentDesk);
    if (c >= catalogues.size()) return {};
    auto entry = catalogues[c].Entry(static_cast<size_t>(currentGameState.currentDeskIndex));
    return entry ? entry->ID : "";
}

int GameStates::CurrentWinRate() const { return CatalogueWinRate().value_or(0); }

// Asks CatalogueWinRate directly, because CurrentWinRate turns a missing rate into 0 and would
// hide the difference from a real 0.
std::string GameStates::CurrentDifficulty() const {
    std::optional<int> winRate = CatalogueWinRate();
    return winRate ? DealDifficulty::WordFor(*winRate, currentGameState.currentDesk == 0) : "";
}

void GameStates::SendGameplayTracking(const std::string& evt, std::vector<std::string> param) {
    const CurrentGameState& game = currentGameState;
    std::string mode = Lower(ModeName(game.ModeStates));
    bool replay = game.isReplay;
    // Keys and values alternate, so param must hold an even number of strings as well. A replay is
    // sent as level 4 and "deal_replay", while gameplay_level_mode keeps the real mode.
    std::vector<std::string> pairs = {
        "gameplay_level_id", std::to_string(replay ? 4 : static_cast<int>(game.ModeStates)),
        "gameplay_level_name", "deal_" + (replay ? std::string("replay") : mode),
        "gameplay_duration", std::to_string(static_cast<int>(game.PlayTime)),
        "gameplay_level_mode", mode,
        "gameplay_undo", std::to_string(game.UndoCount),
        "gameplay_hint", std::to_string(game.HintCount),
        "gameplay_winrate", std::to_string(CurrentWinRate()),
    };
    param.insert(param.end(), pairs.begin(), pairs.end());
    TrackingLog::Instance().SendEventWithContext(evt, param);
}
