#pragma once
// The mode screen's controls: the draw choice (one or three cards, which the
// next deal uses) and the three deal buttons Random, Winning and Vegas. The
// deal toggles act when they turn on, so each showing turns them all off
// again; the draw pair shows the screen manager's current choice.

#include "engine/core/Component.h"

class Toggle;
class UIManager;

class GameModePanel : public Component {
public:
    UIManager* manager = nullptr;
    Toggle* random = nullptr;
    Toggle* winning = nullptr;
    Toggle* vegas = nullptr;
    Toggle* draw1 = nullptr;
    Toggle* draw3 = nullptr;

    // Connects the toggles to the screen manager's handlers.
    void Wire();
    void OnEnable() override;
};
