/*
 * Draws textures, solids and texts through an SDL renderer, keeping what it has uploaded or
 * rendered for later frames. Textures, texts and turned solids all end in Copy, which tints,
 * places and turns an SDL texture. Upload finds or makes the SDL copy of an engine texture, and
 * DrawText does the same for a string in a given font and size. Colour is applied only when
 * drawing, so one cached picture serves different colours.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlHandles.h"

// Sections: 1. set-up  2. textures  3. text

namespace {
constexpr size_t MaxCachedTexts = 512;
constexpr const char* FontFolder = "/usr/share/fonts/truetype/dejavu/";

// Clamping keeps the result within a byte: 0.5 gives 128, and 1.2 gives 255 instead of wrapping
// round.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// A shared_ptr built from a null pointer with a deleter would still call the deleter, so a failed
// creation becomes an empty pointer instead.
std::shared_ptr<SDL_Texture> Share(SDL_Texture* texture) {
    return texture ? std::shared_ptr<SDL_Texture>(texture, SdlDeleter{}) : nullptr;
}
}  // namespace

// A rendered string with its size in pixels, needed to align it and draw it unstretched. The
// texture may be null if its creation failed; Copy then draws nothing.
struct SdlRenderDevice::CachedText {
    std::shared_ptr<SDL_Texture> texture;
    int width = 0;
    int height = 0;
};

// --- 1. Set-up -------------------------------------------------------------------

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, Lifetime lifetime) : renderer_(renderer), lifetime_(lifetime) {
    // Failure costs only the text: FontFor then finds no font and DrawText returns, while pictures
    // and solids are still drawn.
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Warning(std::string("Text disabled: ") + TTF_GetError());
    // All four bytes are equal, so the pixel is opaque white in either byte order.
    const Uint32 white = 0xFFFFFFFF;
    white_ = Share(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (white_) {
        SDL_UpdateTexture(white_.get(), nullptr, &white, 4);
        SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
    }
}

SdlRenderDevice::~SdlRenderDevice() = default;

Vector2 SdlRenderDevice::OutputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderDevice::BeginFrame(Color clear) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(renderer_);
}

// --- 2. Textures -----------------------------------------------------------------

SDL_Texture* SdlRenderDevice::Upload(const Texture& texture) {
    // The texture itself remembers its latest copy, for one device at a time. The handle is weak
    // and uploads_ owns the copy, so it expires with this device, even if a new device gets the
    // same address.
    Texture::DeviceCopy& copy = texture.deviceCopy;
    if (copy.device == this && copy.version == texture.Version())
        if (auto held = copy.handle.lock()) return static_cast<SDL_Texture*>(held.get());
    // Asked for only once no valid copy is found, since pixels already released must be decoded
    // again.
    const std::vector<std::uint8_t>& pixels = texture.Pixels();
    if (pixels.empty()) return nullptr;
    auto uploaded = Share(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            texture.Width(), texture.Height()));
    if (!uploaded) {
        Log::Warning("Texture upload failed: " + texture.Name() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded.get(), nullptr, pixels.data(), texture.Width() * 4);
    SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
    // Must follow SDL_UpdateTexture, because pixels refers to the texture's own data.
    if (lifetime_ == Lifetime::Lasting) texture.ReleasePixels();
    // Copies of textures that have died are dropped as new ones arrive.
    if (uploads_.size() >= 64 && uploads_.size() % 64 == 0)
        std::erase_if(uploads_, [](const Uploaded& u) { return u.source.expired(); });
    // A changed texture replaces its old entry, which lets go of the outdated copy. Comparing the
    // locked pointer keeps a new texture at a dead one's address from matching the dead entry.
    auto same = std::find_if(uploads_.begin(), uploads_.end(),
                             [&texture](const Uploaded& u) { return u.source.lock().get() == &texture; });
    if (same != uploads_.end())
        same->copy = uploaded;
    else
        uploads_.push_back({texture.weak_from_this(), uploaded});
    // Written only on success, so a failed upload is tried again at the next draw.
    copy = {this, texture.Version(), uploaded};
    return uploaded.get();
}

// A null source means the whole texture.
void SdlRenderDevice::Copy(SDL_Texture* texture, const void* source, const ScreenRect& where, Color color) {
    if (!texture) return;
    // Both tints stay on the texture after drawing, so they are set for each copy.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    // From centre to top left corner: centre 100 and width 40 give a left edge of 80. The null
    // pivot below turns the picture about that same centre.
    const SDL_FRect destination{where.center.x - where.width / 2, where.center.y - where.height / 2, where.width,
                                where.height};
    SDL_RenderCopyExF(renderer_, texture, static_cast<const SDL_Rect*>(source), &destination, where.degrees, nullptr,
                      where.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderDevice::DrawTexture(const Texture& texture, int x, int y, int width, int height,
                                  const ScreenRect& where, Color color) {
    const SDL_Rect source{x, y, width, height};
    Copy(Upload(texture), &source, where, color);
}

// An upright solid is a filled rectangle: the software renderer would stretch
// the white texture through a surface of the rectangle's whole size, which
// for a backdrop larger than the screen costs tens of milliseconds a frame.
// A turned one is the white texture, turned.
void SdlRenderDevice::DrawSolid(const ScreenRect& where, Color color) {
    if (where.degrees != 0) return Copy(white_.get(), nullptr, where, color);
    const SDL_FRect rect{where.center.x - where.width / 2, where.center.y - where.height / 2, where.width,
                         where.height};
    // An opaque colour replaces what is beneath, so blending is left out.
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

// --- 3. Text ---------------------------------------------------------------------

std::string SdlRenderDevice::FontFile(const std::string& name) {
    namespace fs = std::filesystem;
    // Tried in order: the name as a path, as a face in the font folder, then the default face.
    // With an error_code, a path that can't be examined counts as absent instead of throwing.
    std::error_code error;
    if (fs::exists(name, error)) return name;
    const std::string face = std::string(FontFolder) + name + ".ttf";
    if (fs::exists(face, error)) return face;
    return std::string(FontFolder) + "DejaVuSans.ttf";
}

_TTF_Font* SdlRenderDevice::FontFor(const std::string& name, int pixelSize) {
    auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* font = TTF_WasInit() ? TTF_OpenFont(FontFile(name).c_str(), pixelSize) : nullptr;
    if (!font) Log::Warning("Font not available: " + name);
    std::shared_ptr<_TTF_Font> shared = font ? std::shared_ptr<_TTF_Font>(font, SdlDeleter{}) : nullptr;
    // A missing font is stored as null, so it is searched for and reported once per name and size,
    // not at each draw. The map owns the font; callers get a plain pointer.
    fonts_[key] = shared;
    return font;
}

void SdlRenderDevice::DrawText(const TextDraw& text) {
    // Rounded before it enters the key, so 23.6 and 24.2 share one entry; 0.3 is raised to 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.pixelSize)));
    auto key = std::make_tuple(text.font, pixelSize, text.text);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = FontFor(text.font, pixelSize);
        if (!font) return;
        // Rendered in white so that the tint in Copy gives the exact colour. A wrap width of 0
        // breaks lines only at newlines.
        SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
        if (!surface) return;
        auto cached = std::make_shared<CachedText>();
        cached->texture = Share(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        cached->width = surface->w;
        cached->height = surface->h;
        // The whole cache is emptied before the new entry goes in, so that one survives; texts
        // still in use are rendered again when next drawn.
        if (texts_.size() >= MaxCachedTexts) texts_.clear();
        it = texts_.emplace(key, cached).first;
    }
    const CachedText& cached = *it->second;
    // The shift from the box's centre: for a 120 pixel text in a 200 pixel box it is -40 for left,
    // 40 for right and otherwise 0.
    float along = 0;
    if (text.alignment == TextAlignment::Left) along = -(text.box.width - cached.width) / 2;
    if (text.alignment == TextAlignment::Right) along = (text.box.width - cached.width) / 2;
    // The shift follows the box's own direction: at 90 degrees, 40 along moves the text 40 in y
    // and none in x.
    const float radians = text.box.degrees * 3.14159265358979f / 180.0f;
    ScreenRect where;
    where.center = {text.box.center.x + along * std::cos(radians), text.box.center.y + along * std::sin(radians)};
    where.width = static_cast<float>(cached.width);
    where.height = static_cast<float>(cached.height);
    where.degrees = text.box.degrees;
    Copy(cached.texture.get(), nullptr, where, text.color);
}
