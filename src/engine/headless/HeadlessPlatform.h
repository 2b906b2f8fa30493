#pragma once
// The platform without a window, for tests and scripted play: every frame
// lasts exactly the fixed step (1/60 s unless set), real time advances by the
// same step, and input comes only from what is injected.
//
//     HeadlessPlatform platform({1080, 1920});
//     Engine engine(platform);
//     platform.InjectPointerDown({540, 960});   // delivered in the next frame
//     engine.RunFrames(1);
//     platform.InjectPointerUp({540, 960});
//     platform.InjectBackKey();                  // Escape down, then up a frame later
//
// Injected events wait in order and are fed to the engine's Input at the
// next frame's event poll, one pointer transition (down or up) per frame so
// that every press is seen by a frame. Nothing is drawn unless a frame
// renderer is attached (SetRenderer), and frames never wait: a headless
// run steps as fast as it is driven. A screenshot of the current scene is
// SaveScreenshot(engine, path) from engine/sdl/SoftwareScreenshot.h, which
// needs no display.

#include <deque>
#include <functional>
#include <optional>

#include "engine/core/Platform.h"
#include "engine/input/Input.h"

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Vector2 screenSize = {1080, 1920}, float step = 1.0f / 60.0f);

    float BeginFrame() override;
    double RealSeconds() const override { return realSeconds_; }
    void PollEvents(Engine& engine) override;
    Vector2 ScreenSize() const override { return screenSize_; }
    bool Present(Engine& engine) override;
    bool HasPendingEvents() override { return !pending_.empty(); }
    void StartTextInput(Vector2 topLeft, Vector2 size) override { textInput_ = TextArea{topLeft, size}; }
    void StopTextInput() override { textInput_.reset(); }

    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    void InjectPointerDown(Vector2 position);
    void InjectPointerMove(Vector2 position);
    void InjectPointerUp(Vector2 position);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Escape (the back key) down in one frame and up in the next.
    void InjectBackKey();
    void InjectText(const std::string& text);
    void InjectPause(bool paused);
    void InjectQuit();

    // Where a field takes the typing, while one does (injected text is
    // delivered either way).
    struct TextArea {
        Vector2 topLeft;
        Vector2 size;
    };
    const std::optional<TextArea>& TextInputArea() const { return textInput_; }

    // Called at each frame's drawing step; empty means nothing is drawn.
    void SetRenderer(std::function<void(Engine&)> renderer) { renderer_ = std::move(renderer); }

private:
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Pause, Quit };
        explicit Event(Kind kind, Vector2 position = {}) : kind(kind), position(position) {}
        Kind kind;
        Vector2 position{};
        KeyCode key = KeyCode::Other;
        std::string text;
        bool paused = false;
    };

    void Push(Event event);

    Vector2 screenSize_;
    float step_;
    double realSeconds_ = 0;
    std::deque<Event> pending_;
    std::function<void(Engine&)> renderer_;
    std::optional<TextArea> textInput_;
};
