#pragma once
// An RGBA picture held as premultiplied floats, the canvas every generator
// paints into, with PNG reading and writing through SDL2_image.

#include <string>
#include <vector>

// A straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba WithAlpha(const Rgba& c, float a);
Rgba FromHex(unsigned rgb, float a = 1);

class Image {
public:
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over blend of `colour` covering `coverage` (0..1) of pixel (x, y).
    void Blend(int x, int y, const Rgba& colour, float coverage);
    // Premultiplied channels of a pixel; (0,0,0,0) outside the picture.
    Rgba Premultiplied(int x, int y) const;
    // Bilinear sample of the premultiplied picture at a point in pixel units.
    Rgba Sample(float x, float y) const;
    // Draws `src` with its top-left corner at (x, y), blending over.
    void Draw(const Image& src, int x, int y);
    // Box-filtered copy `factor` times smaller (factor 2 gives half size).
    Image Reduced(int factor) const;
    // Smallest rectangle holding pixels with alpha above `threshold`, as
    // {x0, y0, x1, y1} with x1/y1 exclusive; all zero for an empty picture.
    std::vector<int> InkBox(float threshold = 0.02f) const;

    // Writes an 8-bit PNG; `opaque` drops the alpha channel.
    bool SavePng(const std::string& path, bool opaque = false) const;
    // Reads any picture SDL2_image understands; an empty 0x0 picture on failure.
    static Image LoadPng(const std::string& path);

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;  // premultiplied
};
