#pragma once
// What the game session tells the rest of the game, handed to it by
// reference before it starts (the app adapts the theme manager, the table's
// hand mode, the rating and ads managers, the sound manager, the exact
// solver's advisor and the leaderboard to it). A session started without it
// is a wiring fault.

#include "model/CurrentGameState.h"

class SessionHooks {
public:
    virtual ~SessionHooks() = default;

    // Start-up, once the player record is loaded: the boot load of the saved
    // background and card face, the left-handed layout, the rating reward check.
    virtual void LoadThemes() = 0;
    virtual void ApplyHandMode(bool leftHanded) = 0;
    virtual void PreCheckRewardRating() = 0;
    // Once booted: the saved sound and music switches.
    virtual void ApplySoundSettings(bool sound, bool music) = 0;

    // The end of a game: the win jingle; a won Winning game (not a
    // demonstration) for the leaderboard, with its line; a game that ends
    // without a win, as it stood (the exact solver's point of no return); and
    // the ads' count of games played, told at the end of every game.
    virtual void PlayWinSound() = 0;
    virtual void SubmitWin(const CurrentGameState& game) = 0;
    virtual void OnGameLost(const CurrentGameState& ended) = 0;
    virtual void AdsPlayGame() = 0;
};
