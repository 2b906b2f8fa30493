// The theme loader through the asset library: boot waits for the catalogue of
// the first deal's draw mode and the saved background and face set, the other
// catalogue follows once the first deal plays (or when a deal asks for it); a
// damaged or missing catalogue is reported and boot still ends; rapid choices collapse to the latest; a set
// seen before comes back without a request; pictures decode at their drawn
// size, and again when the screen grows; a theme only the server has is
// downloaded, cached and used again with the server gone.

#include <chrono>
#include <thread>

#include "base/JsonRecord.h"
#include "engine/core/LogCapture.h"
#include "lumoras/LocalServer.h"
#include "model/CatalogueFile.h"
#include "model/GamePlayLvDatas.h"
#include "table/TableFixture.h"
#include "themes/LoadAssetBundles.h"
#include "themes/ThemeBundles.h"

namespace {
// Deals are named deal0, deal1 and so on, so a test can tell which entry it read. The catalogues
// differ in their number of deals, which shows which one was loaded.
GamePlayLvDatas SmallRecords(int deals) {
    GamePlayLvDatas records;
    for (int i = 0; i < deals; ++i) records.data.push_back(GamePlayLvData("deal" + std::to_string(i), {i}, 90, {}));
    records.DailyIndex = {0};
    return records;
}
// The plain JSON form. Tests give one catalogue in this form and the other in the compact one, so
// the loader has to accept both.
std::string SmallCatalogue(int deals) { return ToJsonLine(SmallRecords(deals)); }
// The shipped form, which the game reads entry by entry from the bundle's file.
std::string CompactCatalogueOf(int deals) {
    std::string bytes;
    CatalogueFile::Serialize(SmallRecords(deals), bytes);
    return bytes;
}

// Bundles of equal content share their hash, so each background's bytes differ.
AssetBundle Background(int n) { return ThemeBundles::Assets({{"bg", "jpg" + std::to_string(n)}}); }
}  // namespace

// Holds a loader wired to a real table, with callbacks that only note what they were handed. Tests
// package or publish their bundles, write the manifests, start loads and let Settle run the
// frames.
class LoadAssetBundlesTest : public TableTest {
protected:
    LoadAssetBundlesTest() : TableTest({540, 960}) {
        // Puts the recording decoder in place before the first load, so that each decode is
        // counted and no real picture data is needed.
        engine.SetPictures(&pictures);
        // Packaging only lists a bundle in the manifest held in memory. A test must call
        // WriteManifests after its last Package or Publish, or the library will not find what was
        // added later.
        for (int n : {0, 1, 2, 5, 7}) bundles.Package("bg/bg" + std::to_string(n), Background(n));
        bundles.Package("cf/cardface0", ThemeBundles::Faces(0));
        loader = NewLoader();
    }
    // Can be called again within a test to act as a fresh run. Loaders of one test share the same
    // lists, so ids shown by a later loader are appended to those of an earlier one.
    LoadAssetBundles* NewLoader() {
        auto* made = SceneObject::Create("LoadAssetBundles")->AddComponent<LoadAssetBundles>();
        made->gameManager = table;
        // Reads the flag at the time of the call, so a test can let the first deal start in the
        // middle of a run.
        made->firstDealPlays = [this] { return dealPlays; };
        made->ChangeBG = [this](SpritePtr, int id) { shownBg.push_back(id); };
        made->ChangeCardFace = [this](const SpriteAtlas& atlas, int id) {
            shownCf.push_back(id);
            faceCount = static_cast<int>(atlas.SpriteCount());
        };
        return made;
    }
    // Index 0 of the table's catalogues is draw1 and index 1 is draw3; the asset inside each
    // bundle carries the last part of the bundle's name.
    void Catalogues(const std::string& draw1, const std::string& draw3) {
        bundles.Package("gamedata/draw1", ThemeBundles::Assets({{"draw1", draw1}}));
        bundles.Package("gamedata/draw3", ThemeBundles::Assets({{"draw3", draw3}}));
    }
    // Frames until the theme loads and the library are idle (bounded; real time passes for downloads).
    void Settle() {
        // At most 2000 frames, with a pause of 200 microseconds after each busy one. Running out
        // of frames does not fail here; the caller's own checks then show what did not arrive.
        for (int i = 0; i < 2000; ++i) {
            Frames(1);
            Lumoras* library = Lumoras::Api();
            // Work can sit in the loader, in the library's routines or in its download lists, and
            // passes from one to another, so all of them must be empty at the same moment.
            const bool busy = loader->LoadsInFlight() > 0 || loader->CatalogueLoadsInFlight() > 0 ||
                              !Lumoras::routines.empty() ||
                              !library->pending.empty() || !library->queue.empty() || !library->loadingList.empty();
            // At least four frames run even when nothing looks busy, since a load may take a frame
            // or more to begin.
            if (!busy && i > 2) return;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void Boot(int firstCatalogue = 0) {
        // Three loads make up a boot: one catalogue, background 2 and card-face set 0. This is the
        // 3 that totalProcess and currentProcess are checked against.
        loader->GetAsset(firstCatalogue);
        loader->LoadBgAsset(2);
        loader->LoadCFAsset(0);
    }

    ThemeBundles bundles;
    RecordingPictures pictures;
    LoadAssetBundles* loader = nullptr;
    std::vector<int> shownBg, shownCf;
    int faceCount = 0;
    bool dealPlays = false;
};

TEST_F(LoadAssetBundlesTest, BootWaitsForTheFirstDealsCatalogueAndThemesAndTheOtherCatalogueFollowsOnceTheDealPlays) {
    Catalogues(CompactCatalogueOf(3), SmallCatalogue(5));
    bundles.WriteManifests();
    // Both draw modes take a turn as the first, so neither catalogue is favoured by its index.
    for (int first : {0, 1}) {
        SCOPED_TRACE("first catalogue " + std::to_string(first));
        // Without this and the clearing below, the second round would find bundles, deals and
        // shown ids left over from the first.
        ThemeBundles::ForgetLoadedBundles();
        table->Catalogue(0) = {};
        table->Catalogue(1) = {};
        dealPlays = false;
        shownBg.clear();
        shownCf.clear();
        loader = NewLoader();
        const int other = 1 - first;
        const size_t sizes[] = {3, 5};
        Boot(first);
        // Two frames are enough for the loads to be counted but not to finish.
        Frames(2);
        EXPECT_FALSE(loader->doneLoading);
        EXPECT_EQ(loader->totalProcess, 3);
        Settle();
        EXPECT_TRUE(loader->doneLoading);
        EXPECT_EQ(loader->currentProcess, 3);
        EXPECT_EQ(loader->failure, "");
        // The sizes identify the catalogues: with first at 1, five deals must be there and
        // catalogue 0 must still be empty.
        EXPECT_EQ(table->Catalogues()[size_t(first)].size(), sizes[first]);
        EXPECT_EQ(table->Catalogues()[size_t(other)].size(), 0u) << "the other waits for the first deal";
        // Asks about the first catalogue only. Asking about the other would itself start its load,
        // as the next test shows, and spoil the check that it waits.
        EXPECT_FALSE(loader->CatalogueArriving(first));
        EXPECT_EQ(shownBg, std::vector<int>{2});
        EXPECT_EQ(shownCf, std::vector<int>{0});
        EXPECT_EQ(faceCount, 52);

        // The only change is that the first deal now plays, so the arrival of the other catalogue
        // must follow from that.
        dealPlays = true;
        Settle();
        EXPECT_FALSE(loader->CatalogueArriving(other));
        EXPECT_EQ(table->Catalogues()[size_t(other)].size(), sizes[other]);
        EXPECT_EQ(loader->currentProcess, 3) << "a load after boot counts for nothing";
        // An entry read from the bundle's file after the load has ended.
        std::optional<GamePlayLvData> dealt = table->Catalogues()[0].Entry(2);
        // Stops here if the entry could not be read, as it is dereferenced next.
        ASSERT_TRUE(dealt);
        EXPECT_EQ(dealt->ID, "deal2");
    }
}

TEST_F(LoadAssetBundlesTest, ADealAskingForTheOtherCatalogueStartsItBeforeTheFirstDealPlays) {
    Catalogues(CompactCatalogueOf(3), SmallCatalogue(5));
    bundles.WriteManifests();
    Boot(0);
    Settle();
    // dealPlays is still false, so this question is what starts the load: it answers true now, and
    // false once the catalogue has arrived.
    EXPECT_TRUE(loader->CatalogueArriving(1));
    Settle();
    EXPECT_FALSE(loader->CatalogueArriving(1));
    EXPECT_EQ(table->Catalogues()[1].size(), 5u);
}

TEST_F(LoadAssetBundlesTest, ACatalogueWaitsUntilItsBundleIsAtHand) {
    Catalogues(CompactCatalogueOf(3), SmallCatalogue(5));
    bundles.WriteManifests();
    std::vector<std::string> asked;
    bool arrived = false;
    loader->bundleAtHand = [&](const std::string& name) {
        asked.push_back(name);
        return arrived;
    };
    Boot(1);
    // The background and faces have had 30 frames by now, yet boot must stay open for the
    // catalogue alone.
    Frames(30);
    EXPECT_FALSE(loader->doneLoading);
    EXPECT_TRUE(loader->CatalogueArriving(1));
    ASSERT_FALSE(asked.empty());
    // Boot(1) begins with draw three, so that bundle is the first one asked about.
    EXPECT_EQ(asked.front(), "gamedata/draw3");
    arrived = true;
    Settle();
    EXPECT_TRUE(loader->doneLoading);
    EXPECT_EQ(table->Catalogues()[1].size(), 5u);
}

TEST_F(LoadAssetBundlesTest, DamagedOrMissingCatalogueIsReportedAndBootStillEnds) {
    struct Case {
        const char* what;
        bool packageDraw3;
        std::string draw3;
        int first;
        const char* reported;
    };
    // The first case meets the damage during boot, the second after it, and the third has no
    // listing for the bundle at all. The same message must come out each time.
    const Case cases[] = {
        {"not a catalogue, loaded first", true, "garbage", 1, "The draw three deals could not be loaded"},
        {"not a catalogue, loaded after the deal", true, "garbage", 0, "The draw three deals could not be loaded"},
        {"missing bundle", false, "", 0, "The draw three deals could not be loaded"},
    };
    for (const Case& c : cases) {
        ThemeBundles::ForgetLoadedBundles();
        // Starts from an empty manifest, or the draw3 listing of an earlier case would remain in
        // the missing-bundle case. The background and faces have to be packaged again for the same
        // reason.
        bundles.manifest = AssetBundleManifest();
        bundles.Package("gamedata/draw1", ThemeBundles::Assets({{"draw1", SmallCatalogue(3)}}));
        if (c.packageDraw3) bundles.Package("gamedata/draw3", ThemeBundles::Assets({{"draw3", c.draw3}}));
        bundles.Package("bg/bg2", Background(2));
        bundles.Package("cf/cardface0", ThemeBundles::Faces(0));
        bundles.WriteManifests();
        loader = NewLoader();
        // The deal counts as playing from the start, so the second catalogue is loaded without a
        // further step.
        dealPlays = true;
        LogCapture log;
        Boot(c.first);
        Settle();
        // The second catalogue may begin only after the first wait has found everything idle, so a
        // second wait covers it.
        Settle();
        EXPECT_TRUE(log.Contains("The deal catalogue gamedata/draw3 cannot be read: ")) << c.what;
        EXPECT_TRUE(loader->doneLoading) << c.what;
        EXPECT_FALSE(loader->CatalogueArriving(1)) << c.what << ": a failed load has ended";
        // Searches for the message inside failure, which may hold more text around it.
        EXPECT_NE(loader->failure.find(c.reported), std::string::npos) << c.what << ": " << loader->failure;
        EXPECT_EQ(table->Catalogues()[0].size(), 3u) << c.what << ": the other catalogue still serves";
    }
}

TEST_F(LoadAssetBundlesTest, RapidChoicesCollapseToTheLatestAndASeenBackgroundNeedsNoRequest) {
    bundles.WriteManifests();
    // 2 is loading when 5 and then 7 are chosen: 2 is kept but not shown, 5 never asked for, 7 shown.
    loader->LoadBgAsset(2);
    // Lets background 2 get under way; chosen in the same frame as the others, it could be
    // replaced before it was requested.
    Frames(2);
    loader->LoadBgAsset(5);
    loader->LoadBgAsset(7);
    Settle();
    EXPECT_EQ(shownBg, std::vector<int>{7});
    // The overtaken background was still decoded once, which is why it can be shown from memory
    // below.
    EXPECT_EQ(pictures.Count("bg/bg2"), 1);
    EXPECT_EQ(pictures.Count("bg/bg5"), 0);
    EXPECT_EQ(pictures.Count("bg/bg7"), 1);

    // 2 again: from memory, one frame later, nothing decoded.
    const size_t decoded = pictures.Calls().size();
    loader->LoadBgAsset(2);
    // One frame instead of Settle: a background kept in memory must appear by the next frame.
    Frames(1);
    EXPECT_EQ(shownBg, (std::vector<int>{7, 2}));
    EXPECT_EQ(pictures.Calls().size(), decoded);
}

TEST_F(LoadAssetBundlesTest, AFailedThemeKeepsThePreviousChoice) {
    bundles.WriteManifests();
    loader->LoadBgAsset(1);
    Settle();
    LogCapture log;
    loader->LoadBgAsset(9);  // no such bundle
    Settle();
    // ChangeBG is not called for a failed load, so the list still ends with the last background
    // that worked.
    EXPECT_EQ(shownBg, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("LoadBgAssetIEnumerator error "));
}

TEST_F(LoadAssetBundlesTest, FacesAndBackgroundsDecodeAtTheirDrawnSizeAndAgainWhenTheScreenGrows) {
    bundles.WriteManifests();
    loader->LoadCFAsset(0);
    loader->LoadBgAsset(0);
    Settle();
    // A copy of the calls so far; decoding runs on worker threads, so the order of faces and
    // background in it is not fixed.
    const auto calls = pictures.Calls();
    ASSERT_EQ(pictures.Count("cf/cardface0"), 52);
    // There is a single background among the calls. If it came first, the last call is a face;
    // otherwise the first one is.
    const PictureSize face = calls[0].name.find("cf/") != std::string::npos ? calls[0].size : calls.back().size;
    // A card is 140 x 200 layout units on a 1080-unit-wide table: about half that on a 540-pixel screen.
    EXPECT_NEAR(face.width, 70, 8);
    EXPECT_NEAR(face.height, 100, 12);
    // Reads the recorder afresh on each use, so it also sees the decodes made after the screen has
    // grown.
    auto background = [this] {
        std::vector<PictureSize> sizes;
        for (const auto& call : pictures.Calls())
            if (call.name.find("bg/") != std::string::npos) sizes.push_back(call.size);
        return sizes;
    };
    ASSERT_EQ(background().size(), 1u);
    EXPECT_EQ(background()[0].width, 540);
    EXPECT_EQ(background()[0].height, 960);
    EXPECT_TRUE(background()[0].cover);

    platform.SetScreenSize({1080, 1920});
    Settle();
    // Twice 52: the whole set is decoded once more.
    EXPECT_EQ(pictures.Count("cf/cardface0"), 104) << "the faces, decoded again for the larger screen";
    // With a face 70 wide the bound is 105, and a doubled screen gives about 140. The check also
    // holds if the background's decode was the last to be noted.
    EXPECT_GT(pictures.Calls().back().size.width, face.width * 3 / 2);
    EXPECT_EQ(shownCf.size(), 2u);
    ASSERT_EQ(background().size(), 2u);
    EXPECT_EQ(background().back().width, 1080);

    platform.SetScreenSize({540, 960});
    Settle();
    EXPECT_EQ(pictures.Count("cf/cardface0"), 104) << "a smaller screen keeps the sharper pictures";
}

TEST_F(LoadAssetBundlesTest, AServerOnlyThemeIsDownloadedOnceThenServedFromTheCacheOffline) {
    // Published bundles are listed in the manifest but have no packaged file, so the first load
    // has to go to the server.
    bundles.Publish("bg/bg3", Background(3));
    bundles.Publish("cf/cardface1", ThemeBundles::Faces(1));
    bundles.WriteManifests();
    {
        // The inner scope ends the server's life before the second run starts.
        LocalServer server;
        server.server.set_mount_point("/", bundles.server.Path());
        ThemeBundles::UseServer(server.Url("/"));
        loader->LoadBgAsset(3);
        loader->LoadCFAsset(1);
        Settle();
        EXPECT_EQ(shownBg, std::vector<int>{3});
        EXPECT_EQ(shownCf, std::vector<int>{1});
    }
    // Another run with the server gone: the cached copies serve.
    ThemeBundles::ForgetLoadedBundles();
    ThemeBundles::UseServer("http://127.0.0.1:1/");
    loader = NewLoader();
    LogCapture offline;
    loader->LoadBgAsset(3);
    loader->LoadCFAsset(1);
    Settle();
    // The first 3 came from the download and the second from the new loader; the list was not
    // cleared in between.
    EXPECT_EQ(shownBg, (std::vector<int>{3, 3}));
    EXPECT_EQ(shownCf, (std::vector<int>{1, 1}));
}

TEST_F(LoadAssetBundlesTest, ACopyWhoseHashDoesNotMatchIsRefusedAndFetchedAgain) {
    bundles.Publish("bg/bg3", Background(3));
    bundles.WriteManifests();
    // Keeps the right file before it is overwritten; the manifest still lists the hash of this
    // content.
    const auto good = [&] {
        std::ifstream in(bundles.ServerFile("bg/bg3"), std::ios::binary);
        return ThemeBundles::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    // The server first hands out another bundle under that name.
    ThemeBundles::Write(bundles.ServerFile("bg/bg3"),
                        LM_BundleMode::ServerFile(ThemeBundles::Assets({{"bg", "other"}}).ToBytes(), "bg/bg3"));
    LocalServer server;
    server.server.set_mount_point("/", bundles.server.Path());
    ThemeBundles::UseServer(server.Url("/"));
    LogCapture log;
    loader->LoadBgAsset(3);
    Settle();
    EXPECT_TRUE(shownBg.empty());
    EXPECT_TRUE(log.Contains("does not match hash"));
    // A refused copy must not enter the cache, or later loads would find it there under the
    // expected hash.
    EXPECT_FALSE(LM_BundleMode::HasCache(bundles.manifest.GetAssetBundleHash("bg/bg3")));

    ThemeBundles::Write(bundles.ServerFile("bg/bg3"), good);
    // The same loader asks again, so an earlier refusal must not block a new download.
    loader->LoadBgAsset(3);
    Settle();
    EXPECT_EQ(shownBg, std::vector<int>{3});
    EXPECT_TRUE(LM_BundleMode::HasCache(bundles.manifest.GetAssetBundleHash("bg/bg3")));
}
