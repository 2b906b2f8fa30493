#pragma once
// A statistics page of one draw mode (the "Draw1Stats" and "Draw3Stats"
// pages): games played and won, high score, fewest moves, fastest win and
// total time, read from the player record each time the page shows and when
// the statistics are reset. Counts are plain integers, times in the clock format.

#include <functional>

#include "engine/core/Component.h"

class Text;
struct DrawStat;

class DrawStats : public Component {
public:
    Text* GamePlayed = nullptr;
    Text* GameWon = nullptr;
    Text* HighScore = nullptr;
    Text* FewestMove = nullptr;
    Text* FastestWin = nullptr;
    Text* TotalTime = nullptr;
    // The record this page shows.
    std::function<const DrawStat*()> source;

    void ResetText();
    void OnEnable() override { ResetText(); }
};
