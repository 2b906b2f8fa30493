/*
 * Holds the state of pointer, keys and text, and answers the static queries from the running
 * engine's instance. Feeding changes the held state and sets flags that last one frame; pointer
 * changes are also recorded for Dispatch to hand to the event system. BeginFrame has to run before
 * a frame's feeding, since it wipes flags, text and records, while held state and position carry
 * over.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"

namespace {
Input* Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetInput() : nullptr;
}

// The enum value is the array index, Escape 0 to Other 4, so KeyCount must grow along with
// KeyCode.
int Index(KeyCode key) { return static_cast<int>(key); }
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    Input* input = Current();
    // Button 0 is the one pointer; other buttons always read as not pressed.
    return button == 0 && input && input->downThisFrame_;
}

bool Input::GetMouseButton(int button) {
    Input* input = Current();
    return button == 0 && input && input->held_;
}

bool Input::GetMouseButtonUp(int button) {
    Input* input = Current();
    return button == 0 && input && input->upThisFrame_;
}

Vector2 Input::MousePosition() {
    Input* input = Current();
    return input ? input->position_ : Vector2{};
}

int Input::TouchCount() {
    Input* input = Current();
    return input && input->held_ ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    Input* input = Current();
    return input && input->keyDown_[Index(key)];
}

bool Input::GetKey(KeyCode key) {
    Input* input = Current();
    return input && input->keyHeld_[Index(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    Input* input = Current();
    return input && input->keyUp_[Index(key)];
}

bool Input::AnyKeyDown() {
    Input* input = Current();
    return input && (input->anyKeyDown_ || input->downThisFrame_);
}

const std::string& Input::TypedText() {
    // Static, so the returned reference stays valid without an engine. Otherwise the caller sees
    // the live text, which BeginFrame clears, and must copy it to keep it.
    static const std::string none;
    Input* input = Current();
    return input ? input->text_ : none;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (Input* input = Current()) input->multiTouch_ = enabled;
}

bool Input::MultiTouchEnabled() {
    Input* input = Current();
    return input && input->multiTouch_;
}

void Input::BeginFrame() {
    downThisFrame_ = upThisFrame_ = anyKeyDown_ = false;
    for (int i = 0; i < KeyCount; ++i) keyDown_[i] = keyUp_[i] = false;
    text_.clear();
    events_.clear();
}

void Input::PointerDown(Vector2 position) {
    // A second down without an up is dropped, so presses and releases stay paired in the records.
    if (held_) return;
    held_ = true;
    downThisFrame_ = true;
    position_ = position;
    events_.push_back({PointerAction::Down, position});
}

// Recorded even when nothing is held, because hovering depends on these moves.
void Input::PointerMove(Vector2 position) {
    position_ = position;
    events_.push_back({PointerAction::Move, position});
}

void Input::PointerUp(Vector2 position) {
    if (!held_) return;
    held_ = false;
    upThisFrame_ = true;
    position_ = position;
    events_.push_back({PointerAction::Up, position});
}

void Input::KeyDown(KeyCode key) {
    // Repeats from a held key are ignored, so keyDown_ is set once per press.
    if (keyHeld_[Index(key)]) return;
    keyHeld_[Index(key)] = keyDown_[Index(key)] = true;
    anyKeyDown_ = true;
}

void Input::KeyUp(KeyCode key) {
    if (!keyHeld_[Index(key)]) return;
    // keyDown_ is left set: a key pressed and released within one frame reports both.
    keyHeld_[Index(key)] = false;
    keyUp_[Index(key)] = true;
}

void Input::AddText(const std::string& text) { text_ += text; }

// The records stay until BeginFrame, so a second call in the same frame would deliver them again.
void Input::Dispatch() {
    if (Engine* engine = Engine::Current()) engine->Events().Process(events_);
}
