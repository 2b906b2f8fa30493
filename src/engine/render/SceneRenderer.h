#pragma once
// Draws the loaded scenes through a render device: clears to the main
// camera's background, then every enabled graphic of an active object in
// drawing order (engine/render/SceneWalker.h), with its colour, tint, the
// alpha of its fade groups, scale and rotation.

class Engine;
class RenderDevice;

void RenderScenes(Engine& engine, RenderDevice& device);
