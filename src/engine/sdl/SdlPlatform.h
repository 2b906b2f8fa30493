#pragma once
// The platform with a real window: SDL2 video with the accelerated renderer
// (SDL's software renderer where the only OpenGL is a software one),
// the mouse (touches arrive as the mouse on phones), Escape and the Android
// back key, text input, and app background/foreground events (minimising the
// window counts as going to the background). Pointer positions are in the
// renderer's output pixels (a high-density screen has more of them than
// window points).
//
// Frames are paced to the target frame rate without spinning (and with vsync
// where the renderer offers it); between frames the platform sleeps in SDL's
// event wait until input or the next due frame. A frame is drawn and
// presented only when what it shows differs from the last frame presented,
// or when the window needs it again (exposed, resized, a screenshot asked
// for), and then the still part of the screen comes from a layer picture
// (SdlLayerCache).
//
//     SdlPlatform platform({"Solitaire", 540, 960});
//     if (!platform.Ok()) return 1;
//     Engine engine(platform);
//
// With SDL_VIDEODRIVER=offscreen it runs the same renderer without a display.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FrameTimer.h"
#include "engine/core/Platform.h"
#include "engine/render/ShownFrame.h"

struct SDL_Window;
struct SDL_Renderer;
class SdlLayerCache;
class SdlRenderDevice;

class SdlPlatform : public Platform {
public:
    // Automatic: the GPU's renderer, or SDL's software renderer on a desktop
    // without a graphics device (unless SDL_RENDER_DRIVER chooses).
    enum class Renderer { Automatic, Accelerated, Software };
    struct Options {
        std::string title = "Solitaire";
        int width = 540;
        int height = 960;
        Renderer renderer = Renderer::Automatic;
    };

    explicit SdlPlatform(const Options& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Ok() const { return renderer_ != nullptr; }

    float BeginFrame() override;
    double RealSeconds() const override;
    void PollEvents(Engine& engine) override;
    Vector2 ScreenSize() const override;
    bool Present(Engine& engine) override;
    void WaitForFrame(double due, int targetFrameRate) override;
    bool HasPendingEvents() override;
    // Pushes an event of our own, which ends SDL's event wait (SDL_PushEvent
    // may be called from any thread). In the browser, where the loop sleeps
    // between animation frames rather than in SDL, the wake is also posted to
    // the main thread, which calls the hook.
    void WakeFromAnyThread() override;
    // SDL's text input over the field's box (on a phone, its on-screen
    // keyboard). In the browser, whose keyboard comes up only for a focused
    // text element, the page's Module.solitaireTextInput(x, y, width, height)
    // lays one over the field (CSS pixels) and Module.solitaireTextInputEnd()
    // takes it away.
    void StartTextInput(Vector2 topLeft, Vector2 size) override;
    void StopTextInput() override;
    void SetWakeHook(std::function<void()> hook) { wakeHook_ = std::move(hook); }

    // The next presented frame is also written to path as a PNG.
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    // Name of the SDL renderer in use ("opengl", "software", ...).
    std::string RendererName() const;

private:
    void SaveFrame();
    Vector2 ToPixels(int x, int y) const;
    // Screen pixels to window points, the unit of SDL's window and the page's CSS.
    Vector2 PixelsPerPoint() const;
    void HandleWindowEvent(Engine& engine, int event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<SdlLayerCache> layers_;
    unsigned long long start_ = 0;
    FrameTimer timer_{0};
    ShownFrame shown_;
    std::string screenshotPath_;
    std::uint32_t wakeEvent_ = 0;  // our event type, 0 when SDL has none left
    std::function<void()> wakeHook_;
};
