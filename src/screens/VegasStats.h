#pragma once
// The Vegas statistics page: games played and won, the highest bankroll, the
// money won and the stakes paid (a negative figure), read from the player
// record each time the page shows and when the statistics are reset.

#include <functional>

#include "engine/core/Component.h"

class Text;
struct VegasStat;

class VegasStats : public Component {
public:
    Text* GamePlayed = nullptr;
    Text* GameWon = nullptr;
    Text* HighScore = nullptr;
    Text* MoneyWon = nullptr;
    Text* MoneyLose = nullptr;
    std::function<const VegasStat*()> source;

    void ResetText();
    void OnEnable() override { ResetText(); }
};
