#pragma once
// Places the active children of its object side by side, left to right in
// child order, from the left edge of the object's rectangle: each child takes
// its own width, with a fixed gap between neighbours. Only the local x of a
// child changes. The top row of the table is made of such rows, so changing
// the order of their children (hand mode) moves the slots.

#include "engine/core/LayoutGroup.h"

class RowLayout : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);

protected:
    void Arrange() override;

private:
    float spacing_ = 0;
};
