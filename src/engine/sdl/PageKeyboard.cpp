/*
 * Turns text and key presses from outside the window into SDL events, queued in order. Long text
 * becomes several events, and a key becomes a down and up pair.
 */
#include "engine/sdl/PageKeyboard.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

void PushTypedText(std::string_view text) {
    // An event holds at most 31 bytes: the text goes in pieces cut between characters.
    constexpr size_t Room = sizeof(SDL_TextInputEvent::text) - 1;
    while (!text.empty()) {
        size_t length = std::min(text.size(), Room);
        // With 30 ASCII bytes and a two-byte character, byte 31 is a continuation, so the cut
        // moves back to 30.
        while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        // Malformed text with no character start to cut at is dropped; going on would loop
        // forever.
        if (length == 0) return;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, text.data(), length);
        SDL_PushEvent(&event);
        text.remove_prefix(length);
    }
}

void PushKeyPress(PageKey key) {
    const SDL_Keycode code = key == PageKey::Backspace ? SDLK_BACKSPACE : SDLK_RETURN;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&event);
    }
}
