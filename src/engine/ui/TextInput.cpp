/*
 * A click focuses the field and starts the platform's typing; from then on Update edits a copy of
 * the text from the frame's input and commits it through SetText. EndEdit and OnDisable both stop
 * typing, but only EndEdit sends onEndEdit. Text is held as UTF-8 bytes, so the helpers tell where
 * characters begin by looking at the top two bits.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace {
// Characters counted as UTF-8 code points.
size_t CountCharacters(const std::string& text) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: the two bytes C3 A9 make one
    // character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Starts the platform's typing for the box around the object's rectangle on the screen.
void StartTyping(const SceneObject& object) {
    const Camera::ScreenBox box = Camera::ScreenBoxOf(object.GetTransform());
    Engine::Current()->GetPlatform().StartTextInput(box.topLeft, box.size);
}

void PopCharacter(std::string& text) {
    // Bytes come off the end up to and including the one that starts the character, so a
    // multi-byte character is removed whole.
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void TextInput::SetText(std::string text) {
    // Update calls this on each focused frame, so unchanged text must return before the signal.
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    onValueChanged.Invoke(text_);
}

void TextInput::SetTextComponent(Text* text) {
    shown_ = Handle<Text>(text);
    Show();
}

void TextInput::Show() {
    if (Text* shown = shown_.Get()) shown->SetText(text_);
}

void TextInput::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    focusedThisFrame_ = true;
    StartTyping(Object());
}

void TextInput::StopTyping() {
    focused_ = false;
    Engine::Current()->GetPlatform().StopTextInput();
}

void TextInput::EndEdit() {
    // Typing stops first, so a listener of onEndEdit already sees Focused() as false.
    StopTyping();
    onEndEdit.Invoke(text_);
}

// A field that goes away while focused (its screen closed) takes the keyboard with it.
void TextInput::OnDisable() {
    if (focused_) StopTyping();
}

void TextInput::Update() {
    // Read and cleared before the early return, so the mark lasts for one Update only.
    const bool justFocused = focusedThisFrame_;
    focusedThisFrame_ = false;
    if (!focused_) return;
    std::string edited = text_;
    for (char c : Input::TypedText()) {
        if (c == '\n' || c == '\r') continue;
        if (limit_ && CountCharacters(edited) >= limit_ && (static_cast<unsigned char>(c) & 0xC0) != 0x80) continue;
        edited.push_back(c);
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(edited);
    // Committed before the test for the end, so onEndEdit carries what was typed in this same
    // frame.
    SetText(edited);
    const SceneObject* pressed = Engine::Current()->Events().PressedObject();
    // A press on the field itself keeps the focus, and a press in the frame that gave the focus is
    // not taken for one elsewhere.
    const bool pressedElsewhere = Input::GetMouseButtonDown(0) && !justFocused && pressed != &Object();
    if (Input::GetKeyDown(KeyCode::Return) || pressedElsewhere) EndEdit();
}
