#include "engine/sdl/SdlPlatform.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderDevice.h"

// Sections: 1. window  2. clock  3. events  4. drawing

namespace {
constexpr double MaximumFrameTime = 1.0 / 3.0;

double TickSeconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

KeyCode Key(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        default: return KeyCode::Other;
    }
}
}  // namespace

// --- 1. Window ---------------------------------------------------------------------

SdlPlatform::SdlPlatform(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start video: ") + SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    device_ = std::make_unique<SdlRenderDevice>(renderer_);
    SDL_StartTextInput();
    start_ = last_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlPlatform::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

// --- 2. Clock ----------------------------------------------------------------------

float SdlPlatform::BeginFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        const double due = TickSeconds(last_) + 1.0 / targetFrameRate;
        const double wait = due - TickSeconds(SDL_GetPerformanceCounter());
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
        while (TickSeconds(SDL_GetPerformanceCounter()) < due) {
        }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = TickSeconds(now - last_);
    last_ = now;
    return static_cast<float>(std::min(elapsed, MaximumFrameTime));
}

double SdlPlatform::RealSeconds() const { return TickSeconds(SDL_GetPerformanceCounter() - start_); }

// --- 3. Events ---------------------------------------------------------------------

void SdlPlatform::PollEvents(Engine& engine) {
    Input& input = engine.GetInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: engine.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat) input.KeyDown(Key(event.key.keysym.sym));
                break;
            case SDL_KEYUP: input.KeyUp(Key(event.key.keysym.sym)); break;
            case SDL_TEXTINPUT: input.AddText(event.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: engine.SendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine.SendApplicationPause(false); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SendApplicationPause(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine.SendApplicationPause(false);
                break;
            default: break;
        }
    }
}

// --- 4. Drawing ----------------------------------------------------------------------

Vector2 SdlPlatform::ScreenSize() const { return device_ ? device_->OutputSize() : Vector2{}; }

void SdlPlatform::Present(Engine& engine) {
    if (!device_) return;
    RenderScenes(engine, *device_);
    if (!screenshotPath_.empty()) SaveFrame();
    SDL_RenderPresent(renderer_);
}

// Reads the frame back before it is presented (afterwards it is undefined).
void SdlPlatform::SaveFrame() {
    const Vector2 size = ScreenSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) == 0)
        SavePng(screenshotPath_, width, height, pixels);
    else
        Log::Warning(std::string("Screenshot failed: ") + SDL_GetError());
    screenshotPath_.clear();
}
