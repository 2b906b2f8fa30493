#pragma once
// The result screen after a won game: the play time, the moves and the score
// count up in turn (each row punched as its count runs), then New Game (or
// Continue after a daily win, dealing the next unsolved day) and Replay.
// The celebration effects (WinFxs) show while the screen shows.
//
// The session hands over PlayTime, Step, Score (before the time bonus) and
// TotalScore (final) before the win cinematic shows the screen. After a Vegas
// game both scores are the game's own and the screen turns them into the
// bankroll before and after the game; Replay is not offered there.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TweenHandle.h"

class Button;
class SceneObject;
class ScreenSession;
class Text;
class UIManager;

class WinUI : public Component {
public:
    static constexpr float CountSeconds = 0.6f;  // each of the three counters
    static constexpr float PunchScale = 0.1f;
    static constexpr const char* NewGameLabel = "New Game";
    static constexpr const char* ContinueLabel = "Continue";

    Button* ReplayBt = nullptr;
    Text* WinTime = nullptr;
    Text* WinStep = nullptr;
    Text* WinScore = nullptr;
    SceneObject* TimeGo = nullptr;
    SceneObject* StepGo = nullptr;
    SceneObject* ScoreGo = nullptr;
    Text* newGameBtText = nullptr;
    SceneObject* newGameBtGo = nullptr;
    std::vector<SceneObject*> WinFxs;
    int PlayTime = 0;
    int Step = 0;
    int TotalScore = 0;
    int Score = 0;
    TweenHandle sequenceResult;

    UIManager* manager = nullptr;
    ScreenSession* session = nullptr;

    // Completes the running counter animation and forgets it.
    void KillSequenceResult();
    // Counts 00:00 up to PlayTime, 0 up to Step, then Score up to TotalScore.
    void popupAnimation();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChooseContinueDay();
};
