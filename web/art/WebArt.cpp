// solitaire-web-art RESOURCES OUT: the pictures the web page makes from the
// game's own generated art.
//   OUT/icons/icon-192.png, icon-512.png   app icons: a square of the first felt
//        with a card back and an ace fanned over it; the cards stay inside the
//        middle 80%, so a launcher may cut the icon to any mask ("maskable")
//   OUT/bg/bgN.jpg                         each background as JPEG (a tenth of the
//        PNG's bytes): the page ships these under the PNG names, since the
//        picture loader reads the format from the bytes, not the name

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
    if (!texture) std::fprintf(stderr, "solitaire-web-art: cannot read %s: %s\n", path.c_str(), IMG_GetError());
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

    const std::string path = out + "/icons/icon-" + std::to_string(size) + ".png";
    if (IMG_SavePNG(canvas.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "solitaire-web-art: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}
constexpr int JpegQuality = 85;

bool WriteJpegBackgrounds(const std::string& resources, const std::string& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(resources + "/bg", error)) {
        if (entry.path().extension() != ".png") continue;
        Surface picture(IMG_Load(entry.path().c_str()));
        const std::string path = out + "/bg/" + entry.path().stem().string() + ".jpg";
        if (!picture || IMG_SaveJPG(picture.get(), path.c_str(), JpegQuality) != 0) {
            std::fprintf(stderr, "solitaire-web-art: cannot turn %s into %s: %s\n", entry.path().c_str(), path.c_str(),
                         IMG_GetError());
            return false;
        }
    }
    if (error) std::fprintf(stderr, "solitaire-web-art: cannot list %s/bg\n", resources.c_str());
    return !error;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: solitaire-web-art RESOURCES OUT\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const std::string out = argv[2];
    std::filesystem::create_directories(out + "/icons");
    std::filesystem::create_directories(out + "/bg");
    const bool ok = DrawIcon(argv[1], out, 192) && DrawIcon(argv[1], out, 512) && WriteJpegBackgrounds(argv[1], out);
    IMG_Quit();
    return ok ? 0 : 1;
}
