/*
 * Drives the engine from a queue instead of real devices. Each inject method wraps its input in an
 * event and appends it, and the frame's poll feeds the queue from the front into Input or the
 * engine. The poll stops early when a second edge of the same kind would fall in one frame,
 * leaving the rest for later frames. Time is the fixed step added up, whatever the real clock
 * does.
 */
#include "engine/headless/HeadlessPlatform.h"

#include "engine/core/Engine.h"

HeadlessPlatform::HeadlessPlatform(Vector2 screenSize, float step) : screenSize_(screenSize), step_(step) {}

float HeadlessPlatform::BeginFrame() {
    realSeconds_ += step_;
    return step_;
}

void HeadlessPlatform::PollEvents(Engine& engine) {
    Input& input = engine.GetInput();
    // Pointer and key edges are tracked apart, so one of each can share a frame. With down, move,
    // up and Escape queued, the first frame takes down and move; Escape then waits behind the up,
    // as order is kept.
    bool pointerChanged = false, keyChanged = false;
    while (!pending_.empty()) {
        // This refers into the queue, so the event is popped only after its last use.
        const Event& event = pending_.front();
        const bool isPointerEdge = event.kind == Event::Kind::PointerDown || event.kind == Event::Kind::PointerUp;
        const bool isKeyEdge = event.kind == Event::Kind::KeyDown || event.kind == Event::Kind::KeyUp;
        // One edge per frame, so a press and its release land in separate frames.
        if ((isPointerEdge && pointerChanged) || (isKeyEdge && keyChanged)) break;
        switch (event.kind) {
            case Event::Kind::PointerDown: input.PointerDown(event.position); break;
            case Event::Kind::PointerMove: input.PointerMove(event.position); break;
            case Event::Kind::PointerUp: input.PointerUp(event.position); break;
            case Event::Kind::KeyDown: input.KeyDown(event.key); break;
            case Event::Kind::KeyUp: input.KeyUp(event.key); break;
            case Event::Kind::Text: input.AddText(event.text); break;
            case Event::Kind::Pause: engine.SendApplicationPause(event.paused); break;
            case Event::Kind::Quit: engine.Quit(); break;
        }
        pointerChanged = pointerChanged || isPointerEdge;
        keyChanged = keyChanged || isKeyEdge;
        pending_.pop_front();
    }
}

// False tells the caller that nothing was drawn.
bool HeadlessPlatform::Present(Engine& engine) {
    if (!renderer_) return false;
    renderer_(engine);
    return true;
}

void HeadlessPlatform::Push(Event event) { pending_.push_back(std::move(event)); }

void HeadlessPlatform::InjectPointerDown(Vector2 position) { Push(Event(Event::Kind::PointerDown, position)); }

void HeadlessPlatform::InjectPointerMove(Vector2 position) { Push(Event(Event::Kind::PointerMove, position)); }

void HeadlessPlatform::InjectPointerUp(Vector2 position) { Push(Event(Event::Kind::PointerUp, position)); }

void HeadlessPlatform::InjectKeyDown(KeyCode key) {
    Event event(Event::Kind::KeyDown);
    event.key = key;
    Push(std::move(event));
}

void HeadlessPlatform::InjectKeyUp(KeyCode key) {
    Event event(Event::Kind::KeyUp);
    event.key = key;
    Push(std::move(event));
}

// Both edges are queued at once; the poll's limit of one key edge spreads them over two frames.
void HeadlessPlatform::InjectBackKey() {
    InjectKeyDown(KeyCode::Escape);
    InjectKeyUp(KeyCode::Escape);
}

// Text is no edge, so several texts can arrive in one frame, where Input joins them.
void HeadlessPlatform::InjectText(const std::string& text) {
    Event event(Event::Kind::Text);
    event.text = text;
    Push(std::move(event));
}

void HeadlessPlatform::InjectPause(bool paused) {
    Event event(Event::Kind::Pause);
    event.paused = paused;
    Push(std::move(event));
}

// Quit takes its turn in the queue, so input injected earlier is delivered first.
void HeadlessPlatform::InjectQuit() { Push(Event(Event::Kind::Quit)); }
