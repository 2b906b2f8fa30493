#pragma once
// Base of components that place their object's children (the grid layout).
//
// The engine runs one layout pass per frame, after the late updates, and
// arranges only the groups marked dirty since the last pass: a child added,
// removed, reordered, shown or hidden, the group's size or settings changed.
// A child placed under a group is therefore positioned one frame later, and a
// tween may move a child freely until the group is next dirtied.

#include "engine/core/Component.h"

class LayoutGroup : public Component {
public:
    void MarkDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    // Called by the layout pass; arranges the children and clears the mark.
    void RunLayout() {
        dirty_ = false;
        Arrange();
    }

protected:
    virtual void Arrange() = 0;

private:
    bool dirty_ = true;
};
