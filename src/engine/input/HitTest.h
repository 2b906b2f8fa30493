#pragma once
// Finds what a touch at a screen point lands on: the topmost (last drawn)
// enabled, touchable graphic of an active object whose rectangle contains the
// point, skipping graphics under a fade group that lets touches through or a
// canvas that is not touchable. An active input blocker covers everything
// drawn before it. Null when nothing is hit.

#include "base/Vector2.h"

class Engine;
class SceneObject;

SceneObject* HitTest(Engine& engine, Vector2 screenPoint);
