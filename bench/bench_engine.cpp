// One frame of the engine on a scene shaped like the card table: 60 card
// images (270 x 399 layout units, sprites from one atlas) in 6 parent chains
// of 10 placed by their grid layouts, 20 of them always tweening (moves,
// rotations, scales restarted as they end), a routine per chain, and a full
// draw at 1080 x 1920.
//
//   BM_FrameAccelerated  SDL's accelerated renderer on the offscreen video
//                        driver (Mesa's OpenGL, no display): the real-time path.
//                        Target: under 1 ms of CPU per frame on one core.
//   BM_FrameWithoutDraw  the same frame headless with no drawing: the cost of
//                        the engine's own work.
//
// The CPU column is the benchmark thread's CPU time; the OpenGL driver's
// rasteriser threads are not counted (on a phone that work is the GPU's).

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"

namespace {
constexpr int Chains = 6;
constexpr int ChainLength = 10;
constexpr int Tweened = 20;

std::shared_ptr<Texture> CardSheet() {
    const int width = 540, height = 399;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            const bool border = x % 270 < 6 || x % 270 > 263 || y < 6 || y > 392;
            p[0] = border ? 40 : (x < 270 ? 250 : 30);
            p[1] = border ? 40 : 250;
            p[2] = border ? 40 : (x < 270 ? 250 : 120);
            p[3] = 255;
        }
    return Texture::FromPixels(width, height, std::move(pixels), "cards");
}

// Keeps one tween running on its object, restarting it whenever it ends.
class Wobble : public Component {
public:
    explicit Wobble(int kind) : kind_(kind) {}
    void Update() override {
        if (tween_.IsActive()) return;
        SceneObject* self = &Object();
        switch (kind_ % 3) {
            case 0: tween_ = Tween::MoveLocal(self, {(flip_ ? 20.0f : -20.0f), -60, 0}, 0.5f); break;
            case 1: tween_ = Tween::Rotate(self, flip_ ? 8.0f : -8.0f, 0.4f).SetEase(Ease::InOutQuad); break;
            default: tween_ = Tween::Scale(self, flip_ ? 1.05f : 0.95f, 0.3f).SetEase(Ease::InSine); break;
        }
        flip_ = !flip_;
    }

private:
    int kind_;
    bool flip_ = false;
    TweenHandle tween_;
};

// A routine per chain that re-pads its bottom card every 10 frames, so the
// layout pass has work each few frames as in play.
class Repad : public Component {
public:
    void Start() override { StartRoutine(Loop(this)); }

private:
    static Routine Loop(Repad* self) {
        for (int frame = 0;; ++frame) {
            for (int i = 0; i < 10; ++i) co_await NextFrame();
            self->GetComponent<GridLayout>()->SetPaddingTop(frame % 2 ? 110.0f : 120.0f);
        }
    }
};

void BuildTable() {
    SceneObject::Create("camera")->AddComponent<Camera>()->SetBackground({0.05f, 0.35f, 0.15f, 1});
    SceneObject* canvas = SceneObject::Create("GamePlayCanvas");
    canvas->AddComponent<Canvas>();
    auto sheet = CardSheet();
    auto atlas = std::make_shared<SpriteAtlas>("cards");
    atlas->AddGrid(sheet, 2, 1, {"face", "back"});
    int tweened = 0;
    for (int c = 0; c < Chains; ++c) {
        SceneObject* parent = SceneObject::Create("pile", canvas);
        parent->GetTransform().SetLocalPosition({-375.0f + c * 150, 500, 0});
        for (int i = 0; i < ChainLength; ++i) {
            SceneObject* card = SceneObject::Create("card", parent);
            card->GetTransform().SetSize({270, 399});
            auto* image = card->AddComponent<Image>();
            image->SetSprite(atlas->GetSprite(i < 4 ? "back" : "face"));
            auto* layout = card->AddComponent<GridLayout>();
            layout->SetCellSize({270, 399});
            layout->SetPadding(0, i < 4 ? 45.0f : 110.0f);
            if (i == 0) card->AddComponent<Repad>();
            if ((c * ChainLength + i) % 3 == 0 && tweened < Tweened) card->AddComponent<Wobble>(tweened++);
            parent = card;
        }
    }
}

void RunFrames(benchmark::State& state, Engine& engine) {
    BuildTable();
    engine.SetTargetFrameRate(0);
    engine.RunFrames(5);
    for (auto _ : state) engine.RunFrame();
    state.counters["tweens"] = static_cast<double>(engine.Tweens().ActiveCount());
}

void BM_FrameAccelerated(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlPlatform platform({"bench", 1080, 1920, SdlPlatform::Renderer::Accelerated});
    if (!platform.Ok()) {
        state.SkipWithError("no video driver");
        return;
    }
    state.SetLabel(platform.RendererName());
    Engine engine(platform);
    RunFrames(state, engine);
}
BENCHMARK(BM_FrameAccelerated)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutDraw(benchmark::State& state) {
    HeadlessPlatform platform({1080, 1920});
    Engine engine(platform);
    RunFrames(state, engine);
}
BENCHMARK(BM_FrameWithoutDraw)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
