/*
 * Holds handles to the registered toggles and switches the others off through SetIsOn, so their
 * listeners hear of it even when the first toggle changed without notifying.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

void ToggleGroup::Register(Toggle* toggle) { toggles_.emplace_back(toggle); }

void ToggleGroup::Unregister(Toggle* toggle) {
    // Handles to toggles that no longer exist are dropped in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle* toggle) {
    // Loops over a copy, because a listener may register or unregister a toggle meanwhile and
    // invalidate the iterators.
    auto toggles = toggles_;
    for (auto& other : toggles)
        if (Toggle* t = other.Get(); t && t != toggle && t->IsOn()) t->SetIsOn(false);
}
