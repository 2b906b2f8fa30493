/*
 * Runs the engine in one SDL window. The constructor opens the window, then a renderer on it, then
 * the device and layer cache that draw through that renderer; if a step fails it stops there,
 * leaving device_ null, so that Present does nothing. PollEvents turns SDL's queue into input and
 * pause calls, and Present draws and shows a frame. The two meet in shown_: an event that spoils
 * the window's contents invalidates it, so an unchanged scene is drawn again. Times are seconds
 * since the constructor finished.
 */
#include "engine/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlLayerCache.h"
#include "engine/sdl/SdlRenderDevice.h"

// Sections: 1. window  2. clock  3. events  4. drawing

namespace {
// Counter ticks divided by ticks per second: at 10,000,000 a second, 5,000,000 ticks are 0.5 s.
double TickSeconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Rounded up, so that a wait never ends just before what it waits for.
Uint32 Milliseconds(double seconds) { return static_cast<Uint32>(std::ceil(seconds * 1000)); }

// Keys with the same meaning are merged here, so the engine sees one Escape and one Return. The
// rest become Other; typed characters don't come this way but as SDL_TEXTINPUT.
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

namespace {
// On a desktop without a graphics device, OpenGL is Mesa's software
// rasteriser: for our 2D drawing it is slower than SDL's own software
// renderer, starts 0.4 s later and maps about 60 MB more. Phones, browsers
// and desktops with a GPU draw on the GPU.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // With an error_code a missing /dev/dri gives an empty iteration, and so false, instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    return true;
#endif
}

// An explicit choice beats the SDL hint, and the hint beats the search for a graphics device.
// Automatic with the hint "opengl" therefore takes the accelerated path even where
// HasGraphicsDevice() is false.
SDL_Renderer* CreateRenderer(SDL_Window* window, SdlPlatform::Renderer choice) {
    const char* chosenOutside = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool automatic = choice == SdlPlatform::Renderer::Automatic;
    const bool software = choice == SdlPlatform::Renderer::Software ||
                          (automatic && chosenOutside && std::string_view(chosenOutside) == "software") ||
                          (automatic && !chosenOutside && !HasGraphicsDevice());
    if (software) {
        // Straight to the window's pixels, without OpenGL in between.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // Each attempt asks for less: first vsync is given up, then acceleration, since flags of 0
    // accept whichever driver SDL finds. Null comes back only when all three fail.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    return renderer;
}
}  // namespace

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
    renderer_ = CreateRenderer(window_, options.renderer);
    if (!renderer_) {
        Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return;
    }
    // SDL reads this hint when a texture is created, so it must be set before the device and the
    // layer cache, whose textures would otherwise miss the linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    device_ = std::make_unique<SdlRenderDevice>(renderer_);
    layers_ = std::make_unique<SdlLayerCache>(renderer_);
    // Typing starts when a field takes focus (a phone would show its keyboard now).
    SDL_StopTextInput();
    // SDL returns the largest Uint32 when no event types are left; it is stored as 0, the value
    // WakeFromAnyThread tests for.
    const Uint32 registered = SDL_RegisterEvents(1);
    wakeEvent_ = registered == static_cast<Uint32>(-1) ? 0 : registered;
    start_ = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    // The device's textures belong to the renderer, and SDL_DestroyRenderer frees those still
    // alive. Released later, they would be freed through dangling pointers.
    layers_.reset();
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

float SdlPlatform::BeginFrame() { return timer_.Begin(RealSeconds()); }

double SdlPlatform::RealSeconds() const { return TickSeconds(SDL_GetPerformanceCounter() - start_); }

// Sleeps in two stages. The first holds the frame rate and is a plain delay that input doesn't cut
// short; the second waits for due and ends early on an event. A due of infinity means that only an
// event ends the wait.
void SdlPlatform::WaitForFrame(double due, int targetFrameRate) {
    if (const double early = timer_.PacedStart(targetFrameRate) - RealSeconds(); early > 0)
        SDL_Delay(Milliseconds(early));
    // The clock is read again because the delay above has used up part of the time. With due 12.5
    // ms away, the wait is rounded up to 13 ms.
    const double idle = due - RealSeconds();
    if (idle <= 0) return;
    // Infinity needs its own branch, as it can't be converted to an integer timeout. Passing null
    // for the event leaves it in the queue, where PollEvents finds it.
    if (idle == std::numeric_limits<double>::infinity())
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, static_cast<int>(Milliseconds(idle)));
}

// --- 3. Events ---------------------------------------------------------------------

void SdlPlatform::WakeFromAnyThread() {
    if (wakeEvent_ != 0) {
        SDL_Event event{};
        // PollEvents has no case for this type and drops it: its only work is to end the wait.
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }
#if defined(__EMSCRIPTEN__)
    // The page runs no other threads: posting to its own event loop is enough.
    emscripten_async_call([](void* platform) {
        // The call takes a plain function pointer, so the lambda captures nothing and gets the
        // platform as its argument. The platform must still exist when the posted call runs; an
        // unset hook is skipped.
        if (auto& hook = static_cast<SdlPlatform*>(platform)->wakeHook_) hook();
    }, this, 0);
#endif
}

// Pumping comes first because SDL_PeepEvents sees only what is already queued. With a null buffer
// it counts the events and removes none; a wake event counts too.
bool SdlPlatform::HasPendingEvents() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// A window of 540 x 960 points with an output of 1080 x 1920 pixels gives {2, 2}. A size of zero,
// as without a device, gives {1, 1}, so StartTextInput can divide by the result.
Vector2 SdlPlatform::PixelsPerPoint() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Vector2 pixels = ScreenSize();
    if (width <= 0 || height <= 0 || pixels.x <= 0 || pixels.y <= 0) return {1, 1};
    return {pixels.x / static_cast<float>(width), pixels.y / static_cast<float>(height)};
}

// SDL reports the mouse in window points: at scale 2, (100, 50) becomes (200, 100), the unit of
// ScreenSize.
Vector2 SdlPlatform::ToPixels(int x, int y) const {
    const Vector2 scale = PixelsPerPoint();
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

void SdlPlatform::StartTextInput(Vector2 topLeft, Vector2 size) {
    const Vector2 scale = PixelsPerPoint();
    // The reverse of ToPixels: at scale 2 a field 300 pixels from the left is 150 points from it.
    SDL_Rect area{static_cast<int>(std::lround(topLeft.x / scale.x)), static_cast<int>(std::lround(topLeft.y / scale.y)),
                  static_cast<int>(std::lround(size.x / scale.x)), static_cast<int>(std::lround(size.y / scale.y))};
    // Set before text input starts, so that the keyboard already knows which area to keep clear
    // of.
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
#if defined(__EMSCRIPTEN__)
    // A page that doesn't define the function is left alone.
    EM_ASM({ if (Module.solitaireTextInput) Module.solitaireTextInput($0, $1, $2, $3); }, area.x, area.y, area.w,
           area.h);
#endif
}

void SdlPlatform::StopTextInput() {
    SDL_StopTextInput();
#if defined(__EMSCRIPTEN__)
    EM_ASM({ if (Module.solitaireTextInputEnd) Module.solitaireTextInputEnd(); });
#endif
}

void SdlPlatform::HandleWindowEvent(Engine& engine, int event) {
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED: engine.SendApplicationPause(true); break;
        // Coming back both resumes the engine and forces a redraw, as the window may have lost its
        // picture meanwhile.
        case SDL_WINDOWEVENT_RESTORED:
            engine.SendApplicationPause(false);
            shown_.Invalidate();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: shown_.Invalidate(); break;
        default: break;
    }
}

void SdlPlatform::PollEvents(Engine& engine) {
    Input& input = engine.GetInput();
    SDL_Event event;
    // Empties the queue in one call; an event left behind would end the next event wait at once.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: engine.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) input.PointerDown(ToPixels(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) input.PointerUp(ToPixels(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION: input.PointerMove(ToPixels(event.motion.x, event.motion.y)); break;
            case SDL_KEYDOWN:
                // A held key counts as one press. Its repeated characters still arrive through
                // SDL_TEXTINPUT, so typing isn't affected.
                if (!event.key.repeat) input.KeyDown(Key(event.key.keysym.sym));
                break;
            case SDL_KEYUP: input.KeyUp(Key(event.key.keysym.sym)); break;
            case SDL_TEXTINPUT: input.AddText(event.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: engine.SendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SendApplicationPause(false);
                shown_.Invalidate();
                break;
            case SDL_WINDOWEVENT: HandleWindowEvent(engine, event.window.event); break;
            default: break;
        }
    }
}

// --- 4. Drawing ----------------------------------------------------------------------

Vector2 SdlPlatform::ScreenSize() const { return device_ ? device_->OutputSize() : Vector2{}; }

bool SdlPlatform::Present(Engine& engine) {
    if (!device_) return false;
    // Record stands first in the condition so that it runs even when a screenshot is pending; the
    // other way round, the frame drawn below could be an old one. False tells the caller that
    // nothing was presented.
    if (!shown_.Record(engine, device_->OutputSize()) && screenshotPath_.empty()) return false;
    layers_->Draw(shown_.Recorded(), shown_.Shown(), *device_);
    if (!screenshotPath_.empty()) SaveFrame();
    SDL_RenderPresent(renderer_);
    // Reached only once the frame has gone out, so a skipped frame never counts as shown.
    shown_.MarkShown();
    return true;
}

// Reads the frame back before it is presented (afterwards it is undefined).
void SdlPlatform::SaveFrame() {
    const Vector2 size = ScreenSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    // Four bytes a pixel: 540 x 960 needs 2,073,600. The cast comes first so that the product is
    // computed in size_t, not int.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) == 0)
        SavePng(screenshotPath_, width, height, pixels);
    else
        Log::Warning(std::string("Screenshot failed: ") + SDL_GetError());
    // Cleared after a failure too; otherwise Present would draw and try again on every call.
    screenshotPath_.clear();
}
