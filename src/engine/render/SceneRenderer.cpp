/*
 * Draws one frame by walking the scenes and handing each visible graphic its matrix and fade
 * alpha. The camera view is taken once, so the whole frame shares it.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/SceneWalker.h"

void RenderScenes(Engine& engine, RenderDevice& device) {
    const CameraView view = Camera::Main();
    const Affine2D worldToScreen = view.WorldToScreen();
    device.BeginFrame(view.background);
    WalkScenes(engine, [&](const WalkVisit& visit) {
        if (visit.alpha <= 0) return;
        for (size_t i = 0; i < visit.object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(visit.object.GetComponentAt(i));
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            // The right-hand matrix applies first: object to world, then world to screen.
            const Affine2D toScreen = worldToScreen * visit.toWorld;
            graphic->Draw({device, toScreen, visit.alpha});
        }
    });
    device.EndFrame();
}
