/*
 * Pushes a key-down and then a key-up event with matching states, so the key is not left held.
 */
#include "engine/sdl/BackKeyEvent.h"

#include <SDL.h>

#include <initializer_list>

void PushBackKeyPress() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
}
