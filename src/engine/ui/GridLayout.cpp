/*
 * Setters store a value and mark the layout dirty; Arrange later turns the stored values into
 * child positions. It fixes the column count first, then walks the children once, working in the
 * object's local units with y pointing up and the origin at the rectangle's centre.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

void GridLayout::SetPadding(float left, float top) {
    if (left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    MarkDirty();
}

void GridLayout::SetCellSize(Vector2 cell) {
    if (cell == cell_) return;
    cell_ = cell;
    MarkDirty();
}

void GridLayout::SetSpacing(Vector2 spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    MarkDirty();
}

void GridLayout::SetColumns(int columns) {
    if (columns == columns_) return;
    columns_ = columns;
    MarkDirty();
}

void GridLayout::SetResizeChildren(bool resize) {
    resizeChildren_ = resize;
    MarkDirty();
}

void GridLayout::Arrange() {
    SceneObject& object = Object();
    const Vector2 size = GetTransform().Size();
    int columns = columns_;
    if (columns <= 0) {
        const float step = cell_.x + spacing_.x;
        // A row of n cells has only n - 1 gaps, so one spacing is added before dividing: width
        // 320, no padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        columns = step > 0 ? static_cast<int>(std::floor((size.x - left_ + spacing_.x) / step)) : 1;
        // A width below one cell still gets a column, which keeps the division by columns below
        // valid.
        columns = std::max(1, columns);
    }
    // Top-left corner of the rectangle, in the object's local units.
    const float originX = -size.x / 2 + left_;
    const float originY = size.y / 2 - top_;
    int placed = 0;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.GetChild(i);
        if (!child->ActiveSelf()) continue;
        // The slot comes from placed, not i, so inactive children leave no gap: with 3 columns,
        // the fifth active child (placed 4) goes to row 1, column 1.
        const int row = placed / columns, column = placed % columns;
        ++placed;
        Transform& t = child->GetTransform();
        const float x = originX + column * (cell_.x + spacing_.x) + cell_.x / 2;
        const float y = originY - row * (cell_.y + spacing_.y) - cell_.y / 2;
        t.SetLocalPosition({x, y, t.LocalPosition().z});
        if (resizeChildren_) t.SetSize(cell_);
    }
}
