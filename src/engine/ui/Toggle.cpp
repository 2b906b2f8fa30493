/*
 * Both setters and the click go through Change, the one place where isOn_ is written. It updates
 * the check graphic, stores the state, lets the group turn the others off and only then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/render/Graphic.h"
#include "engine/ui/ToggleGroup.h"

void Toggle::SetIsOn(bool on) { Change(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Change(on, false); }

void Toggle::Change(bool on, bool notify) {
    // Done before the early return, so the graphic is brought in line even when the state stays
    // the same.
    if (Graphic* check = check_.Get()) check->SetEnabled(on);
    if (on == isOn_) return;
    // Stored before the group and the listeners run, so they read the new state.
    isOn_ = on;
    if (on) {
        if (ToggleGroup* group = group_.Get()) group->NotifyOn(this);
    }
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = Handle<ToggleGroup>(group);
    if (group) {
        group->Register(this);
        // A toggle that joins while on turns off the others already in the group.
        if (isOn_) group->NotifyOn(this);
    }
}

void Toggle::SetCheckGraphic(Graphic* check) {
    check_ = Handle<Graphic>(check);
    if (check) check->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* group = group_.Get();
    if (isOn_ && group && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}
