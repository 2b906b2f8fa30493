/*
 * Draws small scenes with SDL's software renderer and compares pixels read back from memory or
 * from a PNG file. The fixture builds a camera with a blue background and a canvas, tests add
 * images in layout units, and one frame is run before capturing. Later tests follow a texture's
 * pixel buffer as it is released after upload and rebuilt from its source.
 */
#include "engine/sdl/SoftwareScreenshot.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A 108 x 192 screen; the canvas shows 1080 x 1920 layout units, so one
// screen pixel is ten layout units and layout (x, y) is pixel (54 + x/10, 96 - y/10).
class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        Camera* camera = SceneObject::Create("camera")->AddComponent<Camera>();
        camera->SetBackground({0, 0, 1, 1});
        canvas = SceneObject::Create("canvas");
        canvas->AddComponent<Canvas>();
    }

    // Position and size are in layout units, so a size of 200 covers 20 pixels. Without a parent
    // the image goes directly under the canvas.
    Image* AddImage(Vector2 at, Vector2 size, Color color, SceneObject* parent = nullptr) {
        SceneObject* object = SceneObject::Create("image", parent ? parent : canvas);
        object->GetTransform().SetLocalPosition({at.x, at.y, 0});
        object->GetTransform().SetSize(size);
        Image* image = object->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    struct Pixel {
        int r, g, b;
    };
    Pixel At(const std::vector<std::uint8_t>& rgba, int x, int y) const {
        // Four bytes per pixel, rows from the top, with the width fixed at 108: pixel (54, 150)
        // starts at byte (150 * 108 + 54) * 4 = 65016. Buffers of another width would be misread.
        const size_t i = (static_cast<size_t>(y) * 108 + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    // Declared before the engine, which is built from it; members are initialised in declaration
    // order and destroyed in reverse.
    HeadlessPlatform platform{{108, 192}};
    Engine engine{platform};
    SceneObject* canvas = nullptr;
};

TEST_F(ScreenshotTest, ColoursReadBackFromTheSoftwareRenderedScreen) {
    AddImage({-300, 0}, {200, 200}, {1, 0, 0, 1});
    SceneObject* faded = SceneObject::Create("faded", canvas);
    faded->AddComponent<FadeGroup>()->SetAlpha(0.5f);
    AddImage({300, 0}, {200, 200}, {1, 1, 1, 1}, faded);
    Image* bar = AddImage({0, 600}, {600, 40}, {0, 1, 0, 1});
    bar->GetTransform().SetLocalRotation(90);
    engine.RunFrame();

    std::vector<std::uint8_t> rgba = CaptureScreen(engine);
    ASSERT_EQ(rgba.size(), 108u * 192 * 4);
    // Layout x of -300 and 300 become pixel columns 24 and 84 on the middle row. Pixel (54, 150)
    // is layout (0, -540), where nothing is drawn.
    const Pixel red = At(rgba, 24, 96), background = At(rgba, 54, 150), half = At(rgba, 84, 96);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(background.b, 255);
    EXPECT_EQ(background.r, 0);
    // 255 * 0.5 over a background without red is 127.5, hence the tolerance. Blue is full in both
    // layers and stays at 255.
    EXPECT_NEAR(half.r, 128, 2) << "white at half alpha over blue";
    EXPECT_NEAR(half.b, 255, 2);
    // Rotated upright, the bar covers x 52..56 and y 6..66.
    EXPECT_EQ(At(rgba, 54, 20).g, 255);
    // An unrotated bar would cover x 24..84 and y 34..38, including this pixel, so its lack of
    // green shows that the rotation was applied.
    EXPECT_EQ(At(rgba, 40, 36).g, 0);
}

TEST_F(ScreenshotTest, SpritePixelsAndPngFileRoundTrip) {
    // One red pixel, then one green.
    std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    Image* image = AddImage({0, 0}, {400, 200}, Color::White());
    image->SetSprite(Sprite::Whole(Texture::FromPixels(2, 1, pixels, "two"), "two"));
    SceneObject::Create("label", canvas)->AddComponent<Text>()->SetText("A");
    engine.RunFrame();
    TempFolder temp;
    const std::string path = temp.Path() + "/shot.png";
    ASSERT_TRUE(SaveScreenshot(engine, path));
    auto loaded = LoadTexture(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 108);
    const auto& rgba = loaded->Pixels();
    // The sprite spans x 34..74 with its seam at 54. Columns 40 and 70 lie outside the two texel
    // centres at 44 and 64, so smoothing between texels cannot mix the colours there.
    EXPECT_EQ(At(rgba, 40, 96).r, 255);
    EXPECT_EQ(At(rgba, 70, 96).g, 255);
}

// A window's renderer holds each picture once: after uploading, the textures
// read from files let go of their pixels, and a software screenshot decodes
// them again, drawing exactly what it drew while they were held.
TEST_F(ScreenshotTest, ScreenshotAfterTheRendererReleasedThePixelsEqualsOneBefore) {
    // Has to outlive the captures below, since released pixels are decoded again from the file
    // inside it.
    TempFolder temp;
    std::vector<std::uint8_t> gradient(16 * 8 * 4);
    // Fills alpha as well as colour, so blending is compared too. The values wrap at 256: byte 37
    // gives 259, stored as 3.
    for (size_t i = 0; i < gradient.size(); ++i) gradient[i] = static_cast<std::uint8_t>(i * 7 % 256);
    ASSERT_TRUE(SavePng(temp.Path() + "/gradient.png", 16, 8, gradient));
    auto fromFile = LoadTexture(temp.Path() + "/gradient.png");
    // Has no source to decode from, unlike the file's texture, so its pixels must never be
    // dropped.
    auto generated = Texture::FromPixels(16, 8, gradient, "generated");
    ASSERT_TRUE(fromFile && generated);
    AddImage({-250, 300}, {500, 300}, Color::White())->SetSprite(Sprite::Whole(fromFile, "file"));
    Image* turned = AddImage({200, -400}, {400, 700}, {1, 1, 1, 0.7f});
    turned->SetSprite(Sprite::Whole(fromFile, "file"));
    turned->GetTransform().SetLocalRotation(30);
    AddImage({250, 300}, {300, 300}, Color::White())->SetSprite(Sprite::Whole(generated, "generated"));
    engine.RunFrame();
    const std::vector<std::uint8_t> before = CaptureScreen(engine);
    ASSERT_TRUE(fromFile->HoldsPixels()) << "a screenshot's renderer leaves the pixels";

    // The software renderer draws into this surface, so the surface is declared first and
    // destroyed last.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    SdlRenderDevice window(renderer.get());
    // Rendering through a device that stays alive is what lets the file's texture release its
    // pixels; CaptureScreen above left them in place.
    RenderScenes(engine, window);
    EXPECT_FALSE(fromFile->HoldsPixels()) << "released once the lasting renderer holds it";
    EXPECT_TRUE(generated->HoldsPixels()) << "pixels nobody can make again are kept";

    EXPECT_EQ(CaptureScreen(engine), before);
    // The capture just before needed the pixels again, so this covers a second window pass after
    // they were rebuilt.
    RenderScenes(engine, window);
    EXPECT_EQ(CaptureScreen(engine), before) << "after the window uploaded again";
}

TEST(TextureTest, PixelsComeBackFromTheirSourceUntilReplaced) {
    int decodes = 0;
    auto source = [&decodes] {
        ++decodes;
        return std::vector<std::uint8_t>{1, 2, 3, 4};
    };
    auto texture = Texture::FromPixels(1, 1, {1, 2, 3, 4}, "one", source);
    texture->ReleasePixels();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(decodes, 1);
    // Replacing the pixels also drops the old source. Otherwise the release below would bring back
    // 1, 2, 3, 4 in place of the nines.
    texture->SetPixels({9, 9, 9, 9});
    texture->ReleasePixels();
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{9, 9, 9, 9})) << "set pixels have no source";

    // A 1 x 1 texture needs four bytes, and this source returns three.
    auto broken = Texture::FromPixels(1, 1, {1, 2, 3, 4}, "broken", [] { return std::vector<std::uint8_t>(3); });
    broken->ReleasePixels();
    EXPECT_TRUE(broken->Pixels().empty()) << "a source of the wrong size gives nothing, never a short buffer";
}
