#pragma once
// What the rules need to know of the running game, without depending on it:
// whether Vegas is played, the player's draw mode, and where to record that
// the desk is won.

class RulesContext {
public:
    virtual ~RulesContext() = default;
    virtual bool IsVegas() const = 0;
    virtual bool IsDrawOne() const = 0;
    virtual void SetWin() = 0;
};
