/*
 * Passes the address to SDL; a refusal is logged and returned as false.
 */
#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

bool SdlUrlOpener::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Could not open " + url + ": " + SDL_GetError());
    return false;
}
