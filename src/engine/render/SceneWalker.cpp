/*
 * Visits active objects depth first, parents before their children, so children draw on top.
 * Matrix, alpha and touchability are passed down by value, so what one branch changes never
 * reaches its siblings.
 */
#include "engine/render/SceneWalker.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"

namespace {
void Walk(SceneObject& object, const Affine2D& parentToWorld, float alpha, bool touchable,
          const std::function<void(const WalkVisit&)>& visit) {
    // An inactive object hides its whole subtree.
    if (!object.ActiveSelf()) return;
    const Affine2D toWorld = parentToWorld * object.GetTransform().LocalMatrix();
    if (const FadeGroup* group = object.GetComponent<FadeGroup>(); group && group->IsActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. This happens before the visit, so a
        // group fades its own object too.
        alpha *= group->Alpha();
        touchable = touchable && group->BlocksTouches();
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
        touchable = touchable && canvas->Touchable();
    visit({object, toWorld, alpha, touchable});
    for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.GetChild(i), toWorld, alpha, touchable, visit);
}

int SortingOrder(const SceneObject* root) {
    const Canvas* canvas = root->GetComponent<Canvas>();
    return canvas ? canvas->SortingOrder() : 0;
}
}  // namespace

void WalkScenes(Engine& engine, const std::function<void(const WalkVisit&)>& visit) {
    std::vector<SceneObject*> roots;
    for (Scene* scene : engine.LoadedScenes())
        for (size_t i = 0; i < scene->RootCount(); ++i) roots.push_back(scene->GetRoot(i));
    // Stability keeps roots of equal order in scene and root order. Roots without a canvas count
    // as 0, so a negative order draws behind them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const SceneObject* a, const SceneObject* b) { return SortingOrder(a) < SortingOrder(b); });
    const Affine2D identity;
    for (SceneObject* root : roots) Walk(*root, identity, 1.0f, true, visit);
}
