#pragma once
// What the scene renderer draws through. Implemented by the SDL device
// (engine/sdl/SdlRenderDevice.h) over a window's accelerated renderer or a
// software surface for screenshots.
//
// Every draw is a rectangle in screen pixels: its centre, width and height,
// and a clockwise rotation in degrees, optionally mirrored left to right.

#include <string>

#include "base/Vector2.h"
#include "engine/core/Color.h"

class Texture;

struct ScreenRect {
    Vector2 center;
    float width = 0;
    float height = 0;
    float degrees = 0;
    bool mirrored = false;
};

enum class TextAlignment { Left, Center, Right };

struct TextDraw {
    std::string text;
    std::string font;
    float pixelSize = 0;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    ScreenRect box;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual Vector2 OutputSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    // The part (x, y, width, height) of texture, tinted by color.
    virtual void DrawTexture(const Texture& texture, int x, int y, int width, int height, const ScreenRect& where,
                             Color color) = 0;
    virtual void DrawSolid(const ScreenRect& where, Color color) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    virtual void EndFrame() = 0;
};
