#pragma once
// An on/off switch: a click flips it (within a group, see ToggleGroup);
// onValueChanged gets the new state on every change; the check graphic is
// shown exactly while it is on.

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    void SetCheckGraphic(Graphic* check);

    void OnPointerClick(const PointerEventData& event) override;
    void OnDestroy() override;

private:
    void Change(bool on, bool notify);
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> check_;
};
