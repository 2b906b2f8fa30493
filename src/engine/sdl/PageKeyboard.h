#pragma once
// Typing that reaches the game from outside the window's own input (the
// browser page's text field over a game field, where a phone's keyboard
// types), queued as SDL events so the next frame reads it as it reads keys
// typed into the window.

#include <string_view>

enum class PageKey { Backspace, Return };

// Queues the text (UTF-8) as text input events.
void PushTypedText(std::string_view text);
// Queues a press and release of the key.
void PushKeyPress(PageKey key);
