#include "engine/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/sdl/ImageFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// Mesa's GL driver, loaded and unloaded by SDL, leaves allocations behind
// that are not ours; this binary holds only the window test.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

// The window platform, run by ctest on the offscreen video driver (no
// display needed; under xvfb-run with SDL_VIDEODRIVER=x11 it opens a real
// window): it draws the scene with the accelerated renderer or SDL's software
// one, and the frame read back shows the same colours as the software
// screenshot would.
class SdlPlatformRenderers : public ::testing::TestWithParam<SdlPlatform::Renderer> {};

INSTANTIATE_TEST_SUITE_P(Renderers, SdlPlatformRenderers,
                         ::testing::Values(SdlPlatform::Renderer::Accelerated, SdlPlatform::Renderer::Software));

TEST_P(SdlPlatformRenderers, DrawsTheSceneInTheWindowAndSavesTheFrame) {
    SdlPlatform platform({"test", 108, 192, GetParam()});
    if (!platform.Ok()) GTEST_SKIP() << "no video driver here";
    if (GetParam() == SdlPlatform::Renderer::Software) {
        EXPECT_EQ(platform.RendererName(), "software");
    }
    Engine engine(platform);
    SceneObject::Create("camera")->AddComponent<Camera>()->SetBackground({0, 0, 1, 1});
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* card = SceneObject::Create("card", canvas);
    card->GetTransform().SetSize({400, 400});
    card->AddComponent<Image>()->SetColor({1, 0, 0, 1});

    TempFolder temp;
    platform.RequestScreenshot(temp.Path() + "/window.png");
    engine.RunFrame();
    auto shot = LoadTexture(temp.Path() + "/window.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 108);
    auto pixel = [&](int x, int y) { return &shot->Pixels()[(static_cast<size_t>(y) * 108 + x) * 4]; };
    EXPECT_EQ(pixel(54, 96)[0], 255);
    EXPECT_EQ(pixel(54, 96)[2], 0);
    EXPECT_EQ(pixel(5, 5)[2], 255);
}

// The frame loop sleeps in SDL's event wait; a worker thread's wake ends it
// (as the exact solver's answer does), and a wake that comes before the sleep
// is kept, so the sleep that follows ends at once.
TEST(SdlPlatformWake, AnotherThreadEndsTheSleepAndAnEarlyWakeIsKept) {
    SdlPlatform platform({"test", 108, 192, SdlPlatform::Renderer::Software});
    if (!platform.Ok()) GTEST_SKIP() << "no video driver here";
    Engine engine(platform);
    engine.RunFrame();
    while (platform.HasPendingEvents()) platform.PollEvents(engine);
    using Clock = std::chrono::steady_clock;
    auto sleep = [&platform] {
        const Clock::time_point start = Clock::now();
        platform.WaitForFrame(platform.RealSeconds() + 20, 0);
        return Clock::now() - start;
    };

    std::thread worker([&platform] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        platform.WakeFromAnyThread();
    });
    const auto woken = sleep();
    worker.join();
    EXPECT_LT(woken, std::chrono::seconds(10));
    while (platform.HasPendingEvents()) platform.PollEvents(engine);

    platform.WakeFromAnyThread();
    EXPECT_LT(sleep(), std::chrono::seconds(10));
}
