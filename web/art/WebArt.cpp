// solitaire-web-icons RESOURCES OUT: the web page's app icons, drawn from the
// game's own generated art: a square of the first felt with a card back and
// an ace fanned over it. Writes OUT/icon-192.png and OUT/icon-512.png. The
// cards stay inside the middle 80%, so a launcher may cut the icon to any
// mask ("maskable").

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
using Texture = std::unique_ptr<SDL_Texture, TextureFree>;

Texture Load(SDL_Renderer* renderer, const std::string& path) {
    Texture texture(IMG_LoadTexture(renderer, path.c_str()));
    if (!texture) std::fprintf(stderr, "solitaire-web-icons: cannot read %s: %s\n", path.c_str(), IMG_GetError());
    return texture;
}

// The felt fills the square (its middle, cropped); the cards stand 60% tall.
bool DrawIcon(const std::string& resources, const std::string& out, int size) {
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) return false;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    if (!renderer) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Texture felt = Load(renderer.get(), resources + "/bg/bg0.png");
    Texture back = Load(renderer.get(), resources + "/cb/cardback0.png");
    Texture ace = Load(renderer.get(), resources + "/cf/cardface0/0.png");
    if (!felt || !back || !ace) return false;

    int feltWidth = 0, feltHeight = 0;
    SDL_QueryTexture(felt.get(), nullptr, nullptr, &feltWidth, &feltHeight);
    const int side = std::min(feltWidth, feltHeight);
    const SDL_Rect crop{(feltWidth - side) / 2, (feltHeight - side) / 2, side, side};
    SDL_RenderCopy(renderer.get(), felt.get(), &crop, nullptr);

    const int cardHeight = size * 6 / 10, cardWidth = cardHeight * 7 / 10;
    const SDL_Rect card{(size - cardWidth) / 2, (size - cardHeight) / 2, cardWidth, cardHeight};
    SDL_Rect left = card, right = card;
    left.x -= size / 12;
    right.x += size / 12;
    SDL_RenderCopyEx(renderer.get(), back.get(), nullptr, &left, -10, nullptr, SDL_FLIP_NONE);
    SDL_RenderCopyEx(renderer.get(), ace.get(), nullptr, &right, 8, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(renderer.get());

    const std::string path = out + "/icon-" + std::to_string(size) + ".png";
    if (IMG_SavePNG(canvas.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "solitaire-web-icons: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: solitaire-web-icons RESOURCES OUT\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    const bool ok = DrawIcon(argv[1], argv[2], 192) && DrawIcon(argv[1], argv[2], 512);
    IMG_Quit();
    return ok ? 0 : 1;
}
