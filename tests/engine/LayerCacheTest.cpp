// A frame drawn over the layer picture of its still parts shows exactly what
// the same frame drawn whole shows, and the layer follows the frames; a
// recorded frame leaves out what would never show.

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

// The table drawn, then a cover, then a card over the cover: a cover that is
// opaque, upright and over the whole screen leaves out what is under it, and
// the shorter frame shows the same pixels as every command drawn.
TEST(FrameRecorder, LeavesOutWhatAnOpaqueFullScreenSolidPaintsOver) {
    struct Case {
        const char* what;
        ScreenRect cover;
        float alpha;
        size_t commands;
    };
    const ScreenRect whole{{Width / 2.0f, Height / 2.0f}, Width, Height, 0, false};
    const Case cases[] = {
        {"the whole screen, opaque", whole, 1, 2},
        {"larger than the screen", {{Width / 2.0f, 0}, 4000, 6000, 0, false}, 1, 2},
        {"translucent", whole, 0.99f, 17},
        {"turned", {whole.center, Width, Height, 90, false}, 1, 17},
        {"a pixel short", {{Width / 2.0f, Height / 2.0f + 1}, Width, Height, 0, false}, 1, 17},
    };
    const auto card = Texture::Solid(6, 8, 250, 250, 240, 200);
    for (const Case& c : cases) {
        FrameRecorder recorder({Width, Height});
        const DrawList table = Table(card, {20, 60});
        recorder.BeginFrame(table.clear);
        table.Draw(recorder, 0, table.commands.size());
        recorder.DrawSolid(c.cover, {0.3f, 0.1f, 0.1f, c.alpha});
        recorder.DrawTexture(*card, 0, 0, card->Width(), card->Height(), {{60, 80}, 30, 40, 0, false}, {1, 1, 1, 1});
        const DrawList frame = recorder.Take();
        EXPECT_EQ(frame.commands.size(), c.commands) << c.what;

        Screen recorded, drawn;
        frame.Replay(recorded.device);
        drawn.device.BeginFrame(table.clear);
        table.Draw(drawn.device, 0, table.commands.size());
        drawn.device.DrawSolid(c.cover, {0.3f, 0.1f, 0.1f, c.alpha});
        drawn.device.DrawTexture(*card, 0, 0, card->Width(), card->Height(), {{60, 80}, 30, 40, 0, false}, {1, 1, 1, 1});
        drawn.device.EndFrame();
        EXPECT_EQ(recorded.Pixels(), drawn.Pixels()) << c.what;
    }
}
}  // namespace
