#pragma once
// A full-screen input blocker: while its object is active, every touch lands
// on it (wherever its rectangle is), so nothing drawn before it can be
// touched. It draws nothing unless given a visible colour.

#include "engine/ui/Image.h"

class InputBlocker : public Image {
public:
    InputBlocker() { color_ = Color::Clear(); }
    bool CoversScreen() const override { return true; }
};
