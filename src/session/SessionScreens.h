#pragma once
// What the game session asks of the screens (UIManager) beyond what the table
// asks: the heads-up display. The screen manager implements it.

#include <string>

#include "session/CurrentGameState.h"
#include "table/TableScreens.h"

class SessionScreens : public TableScreens {
public:
    // Writes the play time as mm:ss, or hh:mm:ss from one hour on.
    virtual void CaculateTime(int totalSeconds) = 0;
    // Writes "Move " and the session's move count.
    virtual void UpdateStep() = 0;
    virtual void SetScoreText(const std::string& text) = 0;
    virtual void SetGamemodeText(gamesModeState mode) = 0;
    // The replay-deal button is not usable in Vegas.
    virtual void SetReplayInteractable(bool interactable) = 0;
    virtual void SetDraw1Pick(bool drawOne) = 0;
};
