/*
 * Writes a striped PNG to a temporary folder and loads it back at several sizes, from a path and
 * from a function that supplies the bytes. The checks cover the size chosen, the smoothing, and
 * how a texture that has released its pixels gets them back by decoding again.
 */
#include "engine/sdl/ImageFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "engine/render/Texture.h"

// A 64 x 32 picture of one-pixel black and white stripes, opaque.
class ImageFileTest : public ::testing::Test {
protected:
    ImageFileTest() {
        std::vector<std::uint8_t> rgba(64 * 32 * 4, 255);
        for (size_t pixel = 0; pixel < 64 * 32; ++pixel)
            if (pixel % 2) rgba[pixel * 4] = rgba[pixel * 4 + 1] = rgba[pixel * 4 + 2] = 0;
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(SavePng(path, 64, 32, rgba));
    }
    // Must stay above path, whose initialiser asks it for the folder.
    TempFolder temp;
    const std::string path = temp.Path() + "/stripes.png";
};

TEST_F(ImageFileTest, PicturesShrinkToFitOrCoverTheirBoxAndAreNeverEnlarged) {
    // Fitting takes the smaller ratio and covering the larger, both capped at 1. A 50 x 40 box
    // gives 50/64 and 40/32, so the picture becomes 50 x 25; covering 16 x 16 takes 16/32 and
    // gives 32 x 16. An empty size keeps the picture's own.
    struct Case {
        PictureSize size;
        int width, height;
    } cases[] = {
        {{}, 64, 32},          {{16, 16}, 16, 8},        {{16, 16, true}, 32, 16},
        {{128, 128}, 64, 32},  {{128, 128, true}, 64, 32}, {{50, 40}, 50, 25},
    };
    for (const Case& c : cases) {
        auto texture = LoadScaledTexture(path, c.size);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), c.width) << c.size.width << " x " << c.size.height << " cover " << c.size.cover;
        EXPECT_EQ(texture->Height(), c.height) << c.size.width << " x " << c.size.height << " cover " << c.size.cover;
    }
}

TEST_F(ImageFileTest, AShrunkPictureIsSmoothAndDecodesAgainAtItsSize) {
    auto texture = LoadScaledTexture(path, {16, 16});
    ASSERT_TRUE(texture);
    for (size_t i = 0; i < texture->Pixels().size(); i += 4) {
        // Each shrunk pixel stands for 4 x 4 source pixels, half of them 255 and half 0, hence
        // about 128. Picking single pixels would give pure black or white instead.
        ASSERT_NEAR(texture->Pixels()[i], 128, 8) << "stripes average to grey, pixel " << i / 4;
        ASSERT_EQ(texture->Pixels()[i + 3], 255);
    }
    const std::vector<std::uint8_t> first = texture->Pixels();
    texture->ReleasePixels();
    EXPECT_FALSE(texture->HoldsPixels());
    // Asking for released pixels decodes the file again, and at the reduced size.
    EXPECT_EQ(texture->Pixels(), first);
    EXPECT_FALSE(LoadScaledTexture(temp.Path() + "/none.png", {16, 16}));
}

TEST_F(ImageFileTest, APictureFromASourceKeepsNoBytesAndReadsThemAgainToDecodeAgain) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int reads = 0;
    bool readable = true;
    auto source = [&] {
        ++reads;
        return readable ? png : std::vector<std::uint8_t>();
    };
    auto texture = LoadScaledTexture(source, "stripes", {16, 16});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 16);
    const std::vector<std::uint8_t> first = texture->Pixels();
    EXPECT_EQ(reads, 1);
    texture->ReleasePixels();
    EXPECT_EQ(texture->Pixels(), first);
    EXPECT_EQ(reads, 2) << "decoded again from a fresh read";
    // From here the source returns no bytes, so a texture that still had pixels would have kept a
    // copy.
    readable = false;
    texture->ReleasePixels();
    EXPECT_TRUE(texture->Pixels().empty()) << "no copy of the bytes was kept";
}
