#pragma once
// Places every active child of its object exactly on the object's centre
// (keeping each child's z): the stock and the flat part of the waste are
// stacks that draw as one card, and a foundation's cards lie on one another.

#include "engine/core/LayoutGroup.h"

class StackLayout : public LayoutGroup {
protected:
    void Arrange() override;
};
