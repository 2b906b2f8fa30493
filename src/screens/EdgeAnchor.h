#pragma once
// Keeps a piece of the screens at the top or bottom edge of its canvas, on
// tall phones and wide tablets alike (the canvas rectangle is the screen in
// layout units): the object's centre sits `offset` layout units in from the
// chosen edge, plus `raise` (a banner under the footer lifts it). With
// stretchWidth the object also spans the canvas's whole width.

#include "engine/core/Component.h"

class EdgeAnchor : public Component {
public:
    enum class Edge { Top, Bottom };

    Edge edge = Edge::Bottom;
    float offset = 0;
    float raise = 0;
    bool stretchWidth = false;

    // Places the object now.
    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
