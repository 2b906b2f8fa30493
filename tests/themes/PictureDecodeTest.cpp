// Pictures of bundles decode on worker threads: a background and a card-face
// set asked for in one frame decode side by side, never on the frame loop's
// thread, and each request completes a frame after its bundle arrived (so
// headless runs take the same frames however fast the decode).

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/core/WorkerJob.h"
#include "lumoras/LM_PictureAssets.h"
#include "themes/ThemeBundles.h"

namespace {
// Each decode waits (at most a few seconds) until a picture of the other
// bundle is being decoded too, and notes the thread it ran on.
class MeetingPictures : public PictureDecoder {
public:
    std::shared_ptr<Texture> FromFile(const std::string& path, PictureSize size) override {
        return FromSource(nullptr, path, size);
    }
    std::shared_ptr<Texture> FromSource(ByteSource, const std::string& name, PictureSize) override {
        const bool background = name.starts_with("bg/");
        std::unique_lock lock(mutex_);
        threads.insert(std::this_thread::get_id());
        (background ? backgroundBegun : facesBegun) = true;
        changed_.notify_all();
        met = changed_.wait_for(lock, std::chrono::seconds(3), [this] { return backgroundBegun && facesBegun; }) || met;
        return Texture::Solid(4, 4, 9, 9, 9);
    }

    std::set<std::thread::id> threads;
    bool met = false;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool backgroundBegun = false, facesBegun = false;
};
}  // namespace

class PictureDecodeTest : public EngineTest {};

TEST_F(PictureDecodeTest, ABackgroundAndACardFaceSetDecodeSideBySideOffTheFrameLoop) {
    if (!WorkerJob<void>::ThreadsAvailable()) GTEST_SKIP() << "no worker threads here";
    ThemeBundles bundles;
    bundles.Package("bg/bg0", ThemeBundles::Assets({{"bg", "jpg0"}}));
    bundles.Package("cf/cardface0", ThemeBundles::Faces(0));
    bundles.WriteManifests();
    MeetingPictures pictures;
    engine.SetPictures(&pictures);

    auto background = Lumoras::Load_AssetBundle<TexturePtr>("bg/bg0");
    auto faces = Lumoras::Load_AssetBundle<SpriteAtlasPtr>("cf/cardface0");
    int frames = 0;
    while (frames < 60 && !(background->isDone() && faces->isDone())) {
        engine.RunFrame();
        ++frames;
    }
    ASSERT_TRUE(background->isDone() && faces->isDone());
    EXPECT_FALSE(background->isError()) << background->error;
    EXPECT_FALSE(faces->isError()) << faces->error;
    EXPECT_EQ(faces->dataT->SpriteCount(), 52u);
    EXPECT_TRUE(pictures.met) << "the background decoded while the faces did";
    EXPECT_EQ(pictures.threads.count(std::this_thread::get_id()), 0u) << "nothing decoded on the frame loop's thread";
    ThemeBundles::ForgetLoadedBundles();
}
