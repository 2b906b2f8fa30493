// A frame drawn over the layer picture of its still parts shows exactly what
// the same frame drawn whole shows, and the layer follows the frames.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/FrameRecorder.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlLayerCache.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace {
constexpr int Width = 120, Height = 160;

// A software renderer on a surface of its own, as screenshots use.
struct Screen {
    Screen()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          device(renderer.get()),
          layers(renderer.get()) {}
    std::vector<std::uint8_t> Pixels() {
        std::vector<std::uint8_t> pixels(static_cast<size_t>(Width) * Height * 4);
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Width * 4);
        return pixels;
    }
    SurfacePtr surface;
    RendererPtr renderer;
    SdlRenderDevice device;
    SdlLayerCache layers;
};

// A table of overlapping half-transparent cards with one card dragged over
// it, then a footer drawn over everything.
DrawList Table(const std::shared_ptr<Texture>& card, Vector2 dragged) {
    FrameRecorder recorder({Width, Height});
    recorder.BeginFrame({0.1f, 0.4f, 0.2f, 1});
    for (int i = 0; i < 12; ++i) {
        ScreenRect where{{10.0f + 8 * i, 20.0f + 9 * i}, 30, 40, 5.0f * i, false};
        recorder.DrawTexture(*card, 0, 0, card->Width(), card->Height(), where, {1, 1, 1, 0.7f});
    }
    recorder.DrawSolid({{60, 150}, 120, 20, 0, false}, {0, 0, 0, 0.5f});
    recorder.DrawTexture(*card, 0, 0, card->Width(), card->Height(), {dragged, 30, 40, 0, false}, {1, 0.5f, 0.5f, 1});
    recorder.DrawSolid({{60, 155}, 120, 10, 0, false}, {0.2f, 0.2f, 0.2f, 0.8f});
    return recorder.Take();
}

// Drags the card four steps from start, each frame drawn through the layer
// and whole; every frame must show the same pixels. Returns the commands the
// layer holds at the end.
size_t DragComparingFrames(Vector2 start, Vector2 step) {
    const auto card = Texture::Solid(6, 8, 250, 250, 240, 200);
    Screen cached, whole;
    DrawList last;
    for (int i = 0; i < 4; ++i) {
        const DrawList frame = Table(card, {start.x + step.x * i, start.y + step.y * i});
        cached.layers.Draw(frame, last, cached.device);
        frame.Replay(whole.device);
        last = frame;
        EXPECT_EQ(cached.Pixels(), whole.Pixels()) << "step " << i;
    }
    return cached.layers.LayerCommands();
}

TEST(LayerCache, ADragOverAStillTableDrawsFromTheLayerWhatTheWholeFrameShows) {
    EXPECT_EQ(DragComparingFrames({20, 60}, {15, 10}), 14u);  // the table and the footer
}

TEST(LayerCache, ACardDraggedOverTheFooterIsDrawnUnderItAsInTheWholeFrame) {
    EXPECT_EQ(DragComparingFrames({50, 135}, {5, 5}), 13u);  // the table only
}

TEST(LayerCache, AChangeInsideTheLayerDrawsTheFrameWholeAgain) {
    const auto card = Texture::Solid(6, 8, 250, 250, 240, 200);
    Screen cached, whole;
    const DrawList first = Table(card, {20, 60});
    DrawList moved = Table(card, {30, 70});
    cached.layers.Draw(moved, first, cached.device);
    ASSERT_EQ(cached.layers.LayerCommands(), 14u);
    // The table itself changes colour: the layer no longer fits this frame.
    DrawList recoloured = Table(card, {40, 80});
    recoloured.commands[3].color = {0.2f, 0.2f, 1, 1};
    cached.layers.Draw(recoloured, moved, cached.device);
    recoloured.Replay(whole.device);
    EXPECT_EQ(cached.Pixels(), whole.Pixels());
    EXPECT_EQ(cached.layers.LayerCommands(), 0u);
}
}  // namespace
