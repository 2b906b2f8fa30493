#pragma once
// The platform with a real window: SDL2 video with the accelerated renderer,
// the mouse (touches arrive as the mouse on phones), Escape and the Android
// back key, text input, and app background/foreground events (minimising the
// window counts as going to the background). Frames are paced to the target
// frame rate; a frame's time is what really passed, at most 1/3 s.
//
//     SdlPlatform platform({"Solitaire", 540, 960});
//     if (!platform.Ok()) return 1;
//     Engine engine(platform);
//
// With SDL_VIDEODRIVER=offscreen it runs the same renderer without a display.

#include <memory>
#include <string>

#include "engine/core/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
class SdlRenderDevice;

class SdlPlatform : public Platform {
public:
    struct Options {
        std::string title = "Solitaire";
        int width = 540;
        int height = 960;
    };

    explicit SdlPlatform(const Options& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Ok() const { return renderer_ != nullptr; }

    float BeginFrame(int targetFrameRate) override;
    double RealSeconds() const override;
    void PollEvents(Engine& engine) override;
    Vector2 ScreenSize() const override;
    void Present(Engine& engine) override;

    // The next presented frame is also written to path as a PNG.
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    // Name of the SDL renderer in use ("opengl", "software", ...).
    std::string RendererName() const;

private:
    void SaveFrame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    unsigned long long start_ = 0;
    unsigned long long last_ = 0;
    std::string screenshotPath_;
};
