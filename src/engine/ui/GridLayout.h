#pragma once
// Places the active children of its object in a grid of equal cells, row by
// row from the top-left corner of the object's rectangle, each child centred
// in its cell and sized to it (when resizeChildren). Padding insets the
// grid from the left and top. A card view uses it with one child and the
// card's own size as the cell: the child then sits at (left, -top) from the
// card's centre, which is how a pile fans down and the waste fans right.
//
// Columns: a fixed count when columns > 0, otherwise as many as fit the width.
// Runs in the engine's layout pass, only after something changed (see
// engine/core/LayoutGroup.h); local z of the children is kept.

#include "base/Vector2.h"
#include "engine/core/LayoutGroup.h"

class GridLayout : public LayoutGroup {
public:
    float PaddingLeft() const { return left_; }
    float PaddingTop() const { return top_; }
    void SetPadding(float left, float top);
    void SetPaddingLeft(float left) { SetPadding(left, top_); }
    void SetPaddingTop(float top) { SetPadding(left_, top); }
    Vector2 CellSize() const { return cell_; }
    void SetCellSize(Vector2 cell);
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    void SetResizeChildren(bool resize);

protected:
    void Arrange() override;

private:
    float left_ = 0;
    float top_ = 0;
    Vector2 cell_{100, 100};
    Vector2 spacing_{};
    int columns_ = 0;
    bool resizeChildren_ = true;
};
