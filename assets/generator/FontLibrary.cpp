/*
 * Turns text into white masks whose alpha is the glyph coverage. Render asks Open for a font,
 * which caches each face and size in fonts_ and notes files that fail in missing_. Neither
 * container is locked, so one thread at a time may call Render.
 */
#include "FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

void FontLibrary::FontCloser::operator()(_TTF_Font* f) const { TTF_CloseFont(f); }

FontLibrary::FontLibrary(std::string fontDir) : fontDir_(std::move(fontDir)), ready_(TTF_Init() == 0) {}

FontLibrary::~FontLibrary() {
    // Members are destroyed only after this body, so the fonts must be closed here, before
    // TTF_Quit.
    fonts_.clear();
    if (ready_) TTF_Quit();
}

_TTF_Font* FontLibrary::Open(const std::string& face, int pixelSize) {
    auto key = std::make_pair(face, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont((fontDir_ + "/" + face).c_str(), pixelSize);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else if (std::find(missing_.begin(), missing_.end(), fontDir_ + "/" + face) == missing_.end()) {
        missing_.push_back(fontDir_ + "/" + face);
    }
    // A null font is cached too, so a failed face and size is not tried again.
    fonts_.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(font));
    return font;
}

Image FontLibrary::Render(const std::string& face, int pixelSize, const std::string& text) {
    TTF_Font* font = ready_ ? Open(face, pixelSize) : nullptr;
    if (!font) return Image(0, 0);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return Image(0, 0);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) return Image(0, 0);
    Image full(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        // ARGB8888 keeps alpha in the top byte, and that is the glyph's coverage.
        for (int x = 0; x < argb->w; ++x) full.Blend(x, y, {1, 1, 1, 1}, (row[x] >> 24) / 255.0f);
    }
    SDL_FreeSurface(argb);
    const auto box = full.InkBox(0.0f);
    // Leaves one clear pixel on each side; text without ink yields a clear 2 x 2 image.
    Image ink(box[2] - box[0] + 2, box[3] - box[1] + 2);
    for (int y = box[1]; y < box[3]; ++y) {
        for (int x = box[0]; x < box[2]; ++x) ink.Blend(x - box[0] + 1, y - box[1] + 1, {1, 1, 1, 1}, full.Premultiplied(x, y).a);
    }
    return ink;
}
