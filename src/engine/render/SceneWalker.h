#pragma once
// Visits the active objects of the loaded scenes in drawing order: root
// objects sorted by their canvas's sorting order (stable, scenes in load
// order), then depth first, a parent before its children, siblings in order.
// Each visit carries the object's local-to-world map, the alpha of the fade
// groups above (its own included) and whether touches may reach it.
// Shared by the scene renderer and hit testing so that both agree on order.

#include <functional>

#include "engine/core/Affine2D.h"

class Engine;
class SceneObject;

struct WalkVisit {
    SceneObject& object;
    const Affine2D& toWorld;
    float alpha;
    bool touchable;
};

void WalkScenes(Engine& engine, const std::function<void(const WalkVisit&)>& visit);
