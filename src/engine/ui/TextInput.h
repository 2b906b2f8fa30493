#pragma once
// A one-line text field: a click focuses it; while focused, typed text is
// appended (up to characterLimit characters when set), Backspace removes the
// last character, and Return or a press elsewhere ends editing, which sends
// onEndEdit. onValueChanged gets every change. The shown text is written to
// the text graphic given by SetTextComponent. While focused, the platform
// takes typing for the field's box (a phone shows its on-screen keyboard),
// until editing ends or the field is disabled.

#include <string>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

class Text;

class TextInput : public Selectable, public PointerClickHandler {
public:
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextComponent(Text* text);
    void SetCharacterLimit(size_t limit) { limit_ = limit; }
    bool Focused() const { return focused_; }

    void OnPointerClick(const PointerEventData& event) override;
    void Update() override;
    void OnDisable() override;

private:
    void EndEdit();
    void StopTyping();
    void Show();
    std::string text_;
    size_t limit_ = 0;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
    Handle<Text> shown_;
};
