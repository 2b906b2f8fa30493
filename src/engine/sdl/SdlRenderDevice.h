#pragma once
// The render device over an SDL renderer (a window's accelerated renderer,
// or the software renderer of a surface for screenshots). Textures are
// uploaded on first use; texts are rendered with SDL_ttf and cached.
// The renderer is not owned and must outlive the device.
//
// A lasting device (a window's) lets each texture release its pixels once
// uploaded, so a picture lives in memory once; a device for one picture (a
// screenshot) leaves them, since the next screenshot needs them again.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

class SdlRenderDevice : public RenderDevice {
public:
    enum class Lifetime { Lasting, OnePicture };

    explicit SdlRenderDevice(SDL_Renderer* renderer, Lifetime lifetime = Lifetime::Lasting);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vector2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void DrawTexture(const Texture& texture, int x, int y, int width, int height, const ScreenRect& where,
                     Color color) override;
    void DrawSolid(const ScreenRect& where, Color color) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override {}

    // The file a font name stands for (a .ttf path, or a DejaVu face name).
    static std::string FontFile(const std::string& name);

private:
    struct CachedText;
    SDL_Texture* Upload(const Texture& texture);
    _TTF_Font* FontFor(const std::string& name, int pixelSize);
    void Copy(SDL_Texture* texture, const void* source, const ScreenRect& where, Color color);

    SDL_Renderer* renderer_;
    Lifetime lifetime_;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        std::shared_ptr<SDL_Texture> copy;
    };
    std::vector<Uploaded> uploads_;
    std::shared_ptr<SDL_Texture> white_;
    std::map<std::pair<std::string, int>, std::shared_ptr<_TTF_Font>> fonts_;
    std::map<std::tuple<std::string, int, std::string>, std::shared_ptr<CachedText>> texts_;
};
