/*
 * Holds pictures as float pixels whose colour is already multiplied by alpha. Blend takes plain
 * colours and does the multiplying, while Sample and Reduced average stored pixels directly, which
 * weights each colour by its opacity. Code that hands a stored pixel back to Blend, or writes it
 * to a PNG with alpha, must divide by alpha first, and LoadPng multiplies again on the way in.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Ordered 4x4 dither keeps gentle gradients free of banding in 8 bits.
float Dither(int x, int y) {
    // The offsets run from about -0.47 to 0.47 and average zero. A level of 100.25 becomes 101 on
    // the four of sixteen pixels with the highest entries and 100 on the rest, so the area keeps
    // its mean.
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
}

// The dither stays under half a level, so exact levels such as 0 and 255 come out unchanged; the
// clamp catches values outside 0 to 1.
uint8_t ToByte(float v, float dither) {
    return static_cast<uint8_t>(std::clamp(std::floor(v * 255.0f + 0.5f + dither), 0.0f, 255.0f));
}

}  // namespace

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Replaces the alpha rather than scaling it.
Rgba WithAlpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }

Rgba FromHex(unsigned rgb, float a) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Image::Blend(int x, int y, const Rgba& colour, float coverage) {
    // Pixels outside the image are skipped, so callers may draw shapes and pictures that overhang
    // the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    const float a = colour.a * std::min(coverage, 1.0f);
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    const float keep = 1 - a;
    // Source-over blending: opaque red at coverage 0.5 on a clear pixel stores red 0.5 and alpha
    // 0.5.
    d.r = colour.r * a + d.r * keep;
    d.g = colour.g * a + d.g * keep;
    d.b = colour.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

Rgba Image::Premultiplied(int x, int y) const {
    // Outside counts as clear, which lets Sample fade out at the border without its own checks.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Rgba Image::Sample(float x, float y) const {
    // Pixel centres lie at half coordinates, so sampling at (3.5, 2.5) returns exactly pixel (3,
    // 2).
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Rgba p00 = Premultiplied(x0, y0), p10 = Premultiplied(x0 + 1, y0);
    const Rgba p01 = Premultiplied(x0, y0 + 1), p11 = Premultiplied(x0 + 1, y0 + 1);
    return Mix(Mix(p00, p10, tx), Mix(p01, p11, tx), ty);
}

void Image::Draw(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        for (int sx = 0; sx < src.width_; ++sx) {
            const Rgba s = src.Premultiplied(sx, sy);
            // Skipping clear pixels also avoids the division by zero below.
            if (s.a <= 0) continue;
            // Blend multiplies by alpha itself, so the colour is divided back first and the alpha
            // goes in as coverage.
            Blend(x + sx, y + sy, {s.r / s.a, s.g / s.a, s.b / s.a, 1}, s.a);
        }
    }
}

Image Image::Reduced(int factor) const {
    // Integer division drops leftover columns and rows: 71 pixels reduced by 4 give 17, and the
    // last 3 are ignored. The factor must be at least 1.
    Image out(width_ / factor, height_ / factor);
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const Rgba p = Premultiplied(x * factor + i, y * factor + j);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            out.pixels_[static_cast<size_t>(y) * out.width_ + x] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    }
    return out;
}

std::vector<int> Image::InkBox(float threshold) const {
    int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (pixels_[static_cast<size_t>(y) * width_ + x].a <= threshold) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            // The right and bottom edges are exclusive, so width is x1 - x0.
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    }
    // No pixel passed the threshold, so the starting values never met.
    if (x1 <= x0) return {0, 0, 0, 0};
    return {x0, y0, x1, y1};
}

bool Image::SavePng(const std::string& path, bool opaque) const {
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, opaque ? 24 : 32, format));
    if (!surface) return false;
    const int channels = opaque ? 3 : 4;
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond the pixel data.
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = pixels_[static_cast<size_t>(y) * width_ + x];
            const float d = Dither(x, y);
            const float a = opaque ? 1.0f : p.a;
            // Zero for clear pixels, which are written as black with no alpha.
            const float un = a > 0 ? 1.0f / a : 0.0f;
            uint8_t* out = row + x * channels;
            // An opaque file gets the stored colour as it is, which amounts to the picture laid
            // over black.
            out[0] = ToByte(opaque ? p.r : p.r * un, d);
            out[1] = ToByte(opaque ? p.g : p.g * un, d);
            out[2] = ToByte(opaque ? p.b : p.b * un, d);
            // Alpha gets no dither, so soft edges and shadows carry no pattern in their coverage.
            if (!opaque) out[3] = ToByte(a, 0);
        }
    }
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

Image Image::LoadPng(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return Image(0, 0);
    // Converting to RGBA32 fixes the byte order as red, green, blue, alpha, whatever format the
    // file had.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return Image(0, 0);
    Image out(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            const float a = p[3] / 255.0f;
            // Restores the stored form: a red byte of 255 with alpha 51 becomes 0.2 in both.
            out.pixels_[static_cast<size_t>(y) * rgba->w + x] = {p[0] / 255.0f * a, p[1] / 255.0f * a,
                                                                 p[2] / 255.0f * a, a};
        }
    }
    return out;
}
