/*
 * Draws the icons of the load list as plain framed tiles in memory, so no image files are needed.
 * Each accessor keeps its texture in a function-local static, so the first call builds it and
 * later calls share the same pointer.
 */
#include "lumoras/LM_Icon.h"

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// A tile of one colour with a frame at half its brightness.
std::shared_ptr<Texture> Tile(int width, int height, Rgb colour, const char* name) {
    // Taken from the width alone and used on all four sides: 102 wide gives 11 pixels, 32 gives 4.
    const int frame = width / 10 + 1;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < frame || y < frame || x >= width - frame || y >= height - frame;
            // Rows follow one another with four bytes per pixel: in a 32-wide tile, x 5 and y 2
            // start at byte (64 + 5) * 4 = 276.
            std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
            p[0] = edge ? colour.r / 2 : colour.r;
            p[1] = edge ? colour.g / 2 : colour.g;
            p[2] = edge ? colour.b / 2 : colour.b;
            // Alpha stays full on the frame too; only the colour is halved.
            p[3] = 255;
        }
    }
    return Texture::FromPixels(width, height, std::move(pixels), name);
}

}  // namespace

std::shared_ptr<Texture> LM_Icon::IconLocal() {
    static const auto icon = Tile(102, 128, {230, 180, 60}, "LM_Icon.local");
    return icon;
}
std::shared_ptr<Texture> LM_Icon::IconStreaming() {
    static const auto icon = Tile(128, 128, {120, 120, 230}, "LM_Icon.streaming");
    return icon;
}
std::shared_ptr<Texture> LM_Icon::IconDone() {
    static const auto icon = Tile(32, 32, {60, 200, 90}, "LM_Icon.done");
    return icon;
}
std::shared_ptr<Texture> LM_Icon::IconError() {
    static const auto icon = Tile(32, 32, {220, 60, 60}, "LM_Icon.error");
    return icon;
}
std::shared_ptr<Texture> LM_Icon::IconWeb() {
    static const auto icon = Tile(128, 128, {70, 170, 230}, "LM_Icon.web");
    return icon;
}
std::shared_ptr<Texture> LM_Icon::IconResources() {
    static const auto icon = Tile(46, 46, {160, 160, 160}, "LM_Icon.resources");
    return icon;
}
std::shared_ptr<Texture> LM_Icon::IconAssetBundle() {
    static const auto icon = Tile(128, 128, {180, 90, 200}, "LM_Icon.assetbundle");
    return icon;
}
