#pragma once
// What the table asks of the game session (GameStates): the record of the
// game in progress, the player's draw setting, and the session steps a move
// or a deal sets off. The session implements it; the table never includes the
// session.

#include "model/CurrentGameState.h"

class TableSession {
public:
    virtual ~TableSession() = default;

    virtual CurrentGameState& GameState() = 0;
    // The player's draw setting: one card (true) or three.
    virtual bool IsDrawOne() = 0;
    virtual void SetDrawOne(bool drawOne) = 0;

    // Resets the displays for a freshly dealt game.
    virtual void NewGame() = 0;
    // Marks the game as begun (the Vegas stake is taken here).
    virtual void StartPlay() = 0;
    // Counts one move.
    virtual void Move() = 0;
    // Adds points (0 only refreshes the display); outside Vegas the score stays >= 0.
    virtual void ChangeScore(int points) = 0;
    // Ends the running game: statistics, win sequence, reset.
    virtual void EndPlay() = 0;
    // Holds (true) or runs (false) the play clock.
    virtual void SetPause(bool paused) = 0;

    bool IsVegas() { return GameState().ModeStates == gamesModeState::Vegas; }
};
