// The theme loader decodes pictures at the size they are drawn: card faces at
// a card view's size on the screen, a background just covering the screen,
// and both again when the screen grows past that.

#include <mutex>

#include "table/TableFixture.h"
#include "themes/LoadAssetBundles.h"

class LoadAssetBundlesTest : public TableTest {
protected:
    LoadAssetBundlesTest() : TableTest({540, 960}) {
        loader = SceneObject::Create("LoadAssetBundles")->AddComponent<LoadAssetBundles>();
        loader->gameManager = table;
        // Pictures of the asked size (whole: 280 x 400), recorded by file kind (faces decode on workers).
        loader->loadTexture = [this](const std::string& path, PictureSize size) {
            const std::lock_guard<std::mutex> lock(mutex);
            const bool face = path.find("/cf/") != std::string::npos;
            (face ? faceSizes : backgroundSizes).push_back(size);
            return Texture::Solid(size.width > 0 ? size.width : 280, size.height > 0 ? size.height : 400, 9, 9, 9);
        };
        loader->ChangeCardFace = [this](const SpriteAtlas&, int) { ++faceSets; };
    }

    std::mutex mutex;
    LoadAssetBundles* loader = nullptr;
    std::vector<PictureSize> faceSizes, backgroundSizes;
    int faceSets = 0;
};

TEST_F(LoadAssetBundlesTest, FacesAndBackgroundsDecodeAtTheirDrawnSizeAndAgainWhenTheScreenGrows) {
    loader->LoadCFAsset(0);
    loader->LoadBgAsset(0);
    Frames(3);
    ASSERT_EQ(faceSizes.size(), 52u);
    const PictureSize face = faceSizes[0];
    // A card is 140 x 200 layout units on a 1080-unit-wide table: about half that on a 540-pixel screen.
    EXPECT_NEAR(face.width, 70, 8);
    EXPECT_NEAR(face.height, 100, 12);
    ASSERT_EQ(backgroundSizes.size(), 1u);
    EXPECT_EQ(backgroundSizes[0].width, 540);
    EXPECT_EQ(backgroundSizes[0].height, 960);
    EXPECT_TRUE(backgroundSizes[0].cover);

    platform.SetScreenSize({1080, 1920});
    Frames(4);
    ASSERT_EQ(faceSizes.size(), 104u) << "the faces, decoded again for the larger screen";
    EXPECT_GT(faceSizes.back().width, face.width * 3 / 2);
    EXPECT_EQ(faceSets, 2);
    ASSERT_EQ(backgroundSizes.size(), 2u);
    EXPECT_EQ(backgroundSizes.back().width, 1080);

    platform.SetScreenSize({540, 960});
    Frames(4);
    EXPECT_EQ(faceSizes.size(), 104u) << "a smaller screen keeps the sharper pictures";
}
