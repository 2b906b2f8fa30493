#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off.
// Without allowSwitchOff, clicking the toggle that is on leaves it on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Called by a toggle that turned on.
    void NotifyOn(Toggle* toggle);

private:
    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};
