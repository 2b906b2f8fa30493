// Bundles through their manifest: download into the cache, the cache and
// packaged copies, dependencies, asset picking, cache cleaning and damaged
// copies. A local server holds the server files; temporary folders are the
// private data folder (the cache) and the packaged resources.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "LocalServer.h"
#include "engine/EngineFixture.h"
#include "engine/TempFolder.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Paths.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "lumoras/LM_AssetBundleLoader.h"
#include "lumoras/LM_AssetSource.h"
#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_BundleMode.h"
#include "lumoras/LM_Platform.h"
#include "lumoras/Lumoras.h"

namespace fs = std::filesystem;

namespace {

// Bundles are built in memory, written to temporary folders as server, cached or packaged files,
// and then requested through the real loader. Publish lists a bundle in the fixture's manifest and
// Package ships it as well; a manifest file is a snapshot, so it is written after the bundles it
// should list. Load starts a request and StepUntil runs frames and routines until it ends. The
// server's hits and the files left in the cache then show which copy was used. Platform, folders,
// mode and manifests are process-wide, so the fixture sets them up and puts them back.
void WriteFile(const std::string& path, const Bytes& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Assets are added in the order written, which is the order a request for all of them returns.
AssetBundle Texts(std::initializer_list<std::pair<std::string, std::string>> assets) {
    AssetBundle bundle;
    for (const auto& [name, text] : assets) bundle.AddText(name, text);
    return bundle;
}

class Bundles : public EngineTest {
protected:
    Bundles() {
        // The platform name is part of the server path and is also the manifest's own file name,
        // so it is set before any path is built.
        LM_Platform::SetName("Android");
        Paths::SetDataFolder(cache.Path());
        Paths::SetResourcesFolder(resources.Path());
        local.server.set_mount_point("/", server.Path());
        // The server handles requests on its own threads, hence the lock. The h parameter is kept
        // because it carries the bundle's hash, which the path does not.
        local.server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(hitsMutex);
            hits.push_back(req.path + (req.has_param("h") ? "?h=" + req.get_param_value("h") : ""));
        });
    }
    ~Bundles() override {
        // The loop walks a copy, so the list may change while routines are being ended. Work still
        // running must stop before the state and folders it uses are reset.
        for (auto& routine : std::vector(Lumoras::routines))
            if (routine->started() && !routine->ended()) routine->EndRoutine();
        Lumoras::routines.clear();
        // A manifest left here would answer the next test's requests with this test's bundles.
        LM_AssetBundleManifest::manifestDict.clear();
        LM_Platform::SetName("");
        LM_BundleMode::SetMode(static_cast<std::int32_t>(LM_Mode::UNC_ENCRYPT_RECOMPRESS));
        Paths::ResetToDefaults();
        LM_Log::Clear();
    }

    // Puts a bundle on the server (and into the manifest); returns its hash.
    LM_Hash128 Publish(const std::string& name, const AssetBundle& bundle, std::vector<std::string> dependencies = {}) {
        // The hash is taken from the plain bytes, before packing. The server, cached and packaged
        // forms of a bundle differ, yet all are found by this one hash.
        const Bytes plain = bundle.ToBytes();
        const LM_Hash128 hash = AssetBundle::ContentHash(plain);
        WriteFile(server.Path() + "/unc/Android/" + name + ".z", LM_BundleMode::ServerFile(plain, name));
        // This changes only the list in memory. Requests see it after PublishManifest or
        // ManifestFile has written it out.
        manifest.Add(name, hash, std::move(dependencies));
        return hash;
    }
    // The manifest travels as a bundle holding one JSON text, packed under the platform's name.
    // The same bytes serve as the packaged file "ab/Android" and as the cached "Android.c".
    Bytes ManifestFile() const {
        AssetBundle bundle;
        bundle.AddText(AssetBundleManifest::AssetName, manifest.ToJson());
        return LM_BundleMode::PackagedFile(bundle.ToBytes(), "Android");
    }
    // Ships a bundle with the game: listed in the packaged manifest and
    // packaged under its hash, as the build lays out the game's own data.
    LM_Hash128 Package(const std::string& name, const AssetBundle& bundle) {
        // Publish comes first so that the manifest written next already lists this bundle.
        const LM_Hash128 hash = Publish(name, bundle);
        WriteFile(resources.Path() + "/ab/Android", ManifestFile());
        // The packaged file is named by the bare hash, without extension, while its content is
        // still packed under the bundle's name.
        WriteFile(resources.Path() + "/ab/" + hash.ToString(), LM_BundleMode::PackagedFile(bundle.ToBytes(), name));
        return hash;
    }
    // Call this after the last Publish; a bundle added later is unknown to clients until it is
    // called again.
    void PublishManifest() {
        AssetBundle bundle;
        bundle.AddText(AssetBundleManifest::AssetName, manifest.ToJson());
        WriteFile(server.Path() + "/unc/Android/Android.z", LM_BundleMode::ServerFile(bundle.ToBytes(), "Android"));
    }

    // This does by hand what is needed to run one request: start it, connect it to a loader and
    // set the loader going. An empty base means that no server is configured.
    template <class T> std::shared_ptr<LM_AssetT<T>> Load(const std::string& id, const std::string& base) {
        auto request = std::make_shared<LM_AssetT<T>>(id, LM_AssetLocation::AssetBundle);
        request->Start();
        auto loader = std::make_shared<LM_AssetBundleLoader>();
        // Both callbacks are in place before Load runs, so even an immediate answer reaches the
        // request. They hold the request, which therefore lives as long as its loader.
        loader->onComplete = [request](const LM_Object& o) { request->Complete(o); };
        loader->onError = [request](bool, const std::string& e) { request->Fail(e); };
        loader->Init(request, base);
        loader->Load();
        // Loading goes on over later frames, after this function has returned, so the fixture
        // keeps the loader alive.
        loaders.push_back(loader);
        return request;
    }
    // At most 3000 rounds are run, each with a pause of 300 microseconds: about 0.9 seconds of
    // waiting plus the frames themselves. A request that never ends therefore gives false and
    // fails the test, where an endless loop would hang it.
    template <class Done> bool StepUntil(Done done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            engine.RunFrame();
            Lumoras::StepRoutines();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more, so that a request ended by the very last round still counts.
        return done();
    }
    // Returns a copy made under the lock, since the server may be adding a hit at the same moment.
    std::vector<std::string> Hits() {
        std::lock_guard lock(hitsMutex);
        return hits;
    }
    std::string Base() const { return local.Url("/"); }
    // Nothing is expected to listen on port 1 of this machine, so a download fails quickly instead
    // of waiting for a timeout.
    std::string Offline() const { return "http://127.0.0.1:1/"; }

    LogCapture quiet;  // the failures these tests cause are logged as warnings
    TempFolder cache, resources, server;
    LocalServer local;
    AssetBundleManifest manifest;
    std::vector<std::shared_ptr<LM_Loader>> loaders;
    std::mutex hitsMutex;
    std::vector<std::string> hits;
};

}  // namespace

TEST(LM_BundleMode, NamesFollowTheMode) {
    LM_Platform::SetName("Android");
    // This relies on the mode being the default one, as the fixture's destructor leaves it. The
    // platform is set and reset by hand because this test does not use the fixture.
    EXPECT_EQ(LM_BundleMode::GetBundleURL("http://cdn/", "bg/bg1", "?h=ab"), "http://cdn/unc/Android/bg/bg1.z?h=ab");
    EXPECT_EQ(LM_BundleMode::GetExtension(1), "");
    EXPECT_EQ(LM_BundleMode::GetExtension(17), ".r");
    EXPECT_EQ(LM_BundleMode::GetExtension(9), ".c");
    EXPECT_EQ(LM_BundleMode::GetSubpath(27), "lzma");
    EXPECT_EQ(LM_BundleMode::GetCacheExtension(17), "");
    LogCapture capture;
    // An unknown mode still yields a usable folder name; only the log tells that something was
    // wrong.
    EXPECT_EQ(LM_BundleMode::GetSubpath(4), "m");
    EXPECT_TRUE(capture.Contains("Invalid mode : 4"));
    LM_BundleMode::SetMode(0);
    // Mode 0 is refused and the mode in force, 25, stays.
    EXPECT_EQ(LM_BundleMode::mode(), 25);
    EXPECT_TRUE(capture.Contains("Invalid mode: UNC_ENCRYPT_RECOMPRESS --> 0"));
    LM_Platform::SetName("");
}

TEST_F(Bundles, BundleIsDownloadedByHashIntoTheCacheAndServedFromMemoryAfterwards) {
    const LM_Hash128 hash = Publish("bg/bg1", Texts({{"bg1", "sky"}}));
    PublishManifest();
    auto first = Load<std::string>("bg/bg1", Base());
    ASSERT_TRUE(StepUntil([&] { return first->isDone(); }));
    ASSERT_TRUE(first->isComplete()) << first->error;
    EXPECT_EQ(first->dataT, "sky");

    const std::string H = hash.ToString();
    // The manifest has to be fetched first to learn the hash, so the bundle is the last hit.
    EXPECT_EQ(Hits().back(), "/unc/Android/bg/bg1.z?h=" + H);
    // What is cached is not the server's file: the download is packed again, in the same form as a
    // bundle shipped with the game.
    EXPECT_EQ(ReadFile(cache.Path() + "/" + H + ".c"),
              LM_BundleMode::PackagedFile(Texts({{"bg1", "sky"}}).ToBytes(), "bg/bg1"));
    // The manifest is cached too, under the platform's name and not under a hash, so each download
    // replaces the one before.
    EXPECT_TRUE(fs::exists(cache.Path() + "/Android.c"));
    EXPECT_FALSE(fs::exists(cache.Path() + "/" + H + ".c.temp"));

    // The count is taken after the first request has ended. It must not grow at all, so the
    // manifest is not fetched again either.
    const auto before = Hits().size();
    auto second = Load<std::string>("bg/bg1", Base());
    ASSERT_TRUE(StepUntil([&] { return second->isDone(); }));
    EXPECT_EQ(second->dataT, "sky");
    EXPECT_EQ(Hits().size(), before) << "a loaded bundle is shared";
}

TEST_F(Bundles, CleaningDeletesOnlyCacheFilesOfBundlesNoLongerListed) {
    const LM_Hash128 hash = Publish("bg/bg1", Texts({{"bg1", "sky"}}));
    PublishManifest();
    // Thirty-two hex digits have the shape of a hash, but the manifest lists no such bundle.
    const std::string stale = std::string(32, 'a');
    const std::string kept = hash.ToString();
    for (const std::string& name :
         std::vector<std::string>{stale + ".c", stale + ".txt", "player.data", kept + ".c", "Android.c"})
        WriteFile(cache.Path() + "/" + name, {1});
    // Getting the manifest is enough to set off the cleaning; no bundle is requested here.
    auto manifestLoader = LM_AssetBundleManifest::Get(Base(), "", true);
    ASSERT_TRUE(StepUntil([&] { return manifestLoader->isDone(); }));
    ASSERT_TRUE(manifestLoader->dataT) << manifestLoader->error;
    EXPECT_FALSE(fs::exists(cache.Path() + "/" + stale + ".c"));
    // Each of these survives for its own reason: a different extension, a name that is not a hash,
    // a hash still listed, and the manifest's own cache file. Names alone decide, as the content
    // is a single byte.
    for (const std::string& name : std::vector<std::string>{stale + ".txt", "player.data", kept + ".c", "Android.c"})
        EXPECT_TRUE(fs::exists(cache.Path() + "/" + name)) << name;
}

TEST_F(Bundles, OfflineTheCachedBundleAndThePackagedManifestServe) {
    const AssetBundle bundle = Texts({{"cardface2", "faces"}});
    const LM_Hash128 hash = Publish("cf/cardface2", bundle);
    // There is no manifest in the cache, so the packaged one is the last place to learn the
    // bundle's hash.
    WriteFile(resources.Path() + "/ab/Android", ManifestFile());
    // A cached file must be named by the hash and packed under the bundle's name, or it is either
    // not found or not readable.
    WriteFile(cache.Path() + "/" + hash.ToString() + ".c",
              LM_BundleMode::PackagedFile(bundle.ToBytes(), "cf/cardface2"));
    LogCapture capture;
    auto request = Load<std::string>("cf/cardface2", Offline());
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    ASSERT_TRUE(request->isComplete()) << request->error;
    EXPECT_EQ(request->dataT, "faces");
    EXPECT_TRUE(capture.Contains("OnManifestLocalError"));
}

TEST_F(Bundles, OfflineTheManifestLastDownloadedWinsOverThePackagedOne) {
    // The packaged manifest is older: it does not list the bundle the cache holds.
    WriteFile(resources.Path() + "/ab/Android", ManifestFile());
    const AssetBundle bundle = Texts({{"bg9", "new"}});
    const LM_Hash128 hash = Publish("bg/bg9", bundle);
    // Written after Publish, this copy lists "bg/bg9", which the packaged copy above does not.
    WriteFile(cache.Path() + "/Android.c", ManifestFile());
    WriteFile(cache.Path() + "/" + hash.ToString() + ".c", LM_BundleMode::PackagedFile(bundle.ToBytes(), "bg/bg9"));
    auto request = Load<std::string>("bg/bg9", Offline());
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    ASSERT_TRUE(request->isComplete()) << request->error;
    // Had the older manifest been used for cleaning, this file would count as unlisted and be
    // deleted.
    EXPECT_TRUE(fs::exists(cache.Path() + "/" + hash.ToString() + ".c"));
}

// With the server down the manifest's failed download is logged; with no
// server configured nothing is wrong, and nothing is said.
TEST_F(Bundles, PackagedBundleNeedsNoCacheAndNoServer) {
    const LM_Hash128 hash = Package("gamedata/draw1", Texts({{"draw1", "[deals]"}}));
    struct Case {
        const char* what;
        std::string base;
        bool warns;
    };
    for (const Case& c : {Case{"server down", Offline(), true}, Case{"no server", "", false}}) {
        // Without this, the second case could be answered by the manifest loaded in the first and
        // would not show how it is found.
        LM_AssetBundleManifest::manifestDict.clear();
        LogCapture capture;
        auto request = Load<std::string>("gamedata/draw1", c.base);
        ASSERT_TRUE(StepUntil([&] { return request->isDone(); })) << c.what;
        EXPECT_EQ(request->dataT, "[deals]") << c.what;
        // A packaged bundle is read where it lies; it is not copied into the cache.
        EXPECT_FALSE(fs::exists(cache.Path() + "/" + hash.ToString() + ".c")) << c.what;
        EXPECT_EQ(capture.Contains(LogLevel::Warning, ""), c.warns) << c.what;
        EXPECT_EQ(capture.Contains(LogLevel::Warning, "OnManifestLocalError"), c.warns) << c.what;
    }
}

TEST_F(Bundles, SharedDependencyIsLoadedOnce) {
    Publish("common", Texts({{"palette", "p"}}));
    Publish("bg/bg1", Texts({{"bg1", "one"}}), {"common"});
    Publish("bg/bg2", Texts({{"bg2", "two"}}), {"common"});
    PublishManifest();
    auto one = Load<std::string>("bg/bg1", Base());
    // The second request is made before any frame has run, so both need "common" while it is still
    // unloaded.
    auto two = Load<std::string>("bg/bg2", Base());
    ASSERT_TRUE(StepUntil([&] { return one->isDone() && two->isDone(); }));
    EXPECT_EQ(one->dataT, "one");
    EXPECT_EQ(two->dataT, "two");
    const auto all = Hits();
    // Only the start of each hit is compared, because the hash follows it as a parameter.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& h) { return h.rfind("/unc/Android/common.z", 0) == 0; }),
              1);
}

TEST_F(Bundles, AssetsArePickedByNameTypeOrBundleName) {
    // The small picture comes first on purpose: asking for "bg/bg1" must give "bg1", named like
    // the last part of the bundle's name, and not simply the first text.
    Publish("bg/bg1", Texts({{"bg1_thumb", "small"}, {"bg1", "full"}}));
    Publish("pair", Texts({{"left", "l"}, {"right", "r"}}));
    PublishManifest();
    auto byBundleName = Load<std::string>("bg/bg1", Base());
    auto named = Load<std::string>("bg/bg1|bg1_thumb", Base());
    // The bundle has no asset called "any"; the sub-asset's name decides.
    auto sub = Load<std::string>("bg/bg1|any|bg1", Base());
    auto whole = Load<AssetBundlePtr>("bg/bg1", Base());
    auto all = Load<std::vector<std::string>>("pair", Base());
    // "pair" holds two texts and neither is called "pair", so there is no way to choose. The
    // request fails instead of taking the first.
    auto ambiguous = Load<std::string>("pair", Base());
    auto missing = Load<std::string>("pair|none", Base());
    auto unlisted = Load<std::string>("bg/bg404", Base());
    ASSERT_TRUE(StepUntil([&] {
        // The requests have different types, so they are gathered as pointers to their common
        // base; the shared pointers above keep them alive.
        for (auto* r : std::initializer_list<LM_Asset*>{byBundleName.get(), named.get(), sub.get(), whole.get(),
                                                        all.get(), ambiguous.get(), missing.get(), unlisted.get()})
            if (!r->isDone()) return false;
        return true;
    }));
    EXPECT_EQ(byBundleName->dataT, "full");
    EXPECT_EQ(named->dataT, "small");
    EXPECT_EQ(sub->dataT, "full");
    ASSERT_TRUE(whole->dataT);
    EXPECT_EQ(whole->dataT->assets.size(), 2u);
    EXPECT_EQ(all->dataT, (std::vector<std::string>{"l", "r"}));
    EXPECT_NE(
        ambiguous->error.find(" : .mainAsset is null and there are 2 assets found with type string, not sure which "
                              "one is the correct one !"),
        std::string::npos)
        << ambiguous->error;
    EXPECT_EQ(missing->error.rfind("Error loading asset <none> of type <string>\n(although AssetBundle <", 0), 0u);
    EXPECT_TRUE(unlisted->isError());
}

TEST_F(Bundles, WithoutServerOrPackagedManifestEveryRequestFails) {
    auto a = Load<std::string>("bg/bg1", Offline());
    auto b = Load<std::string>("bg/bg2", Offline());
    ASSERT_TRUE(StepUntil([&] { return a->isDone() && b->isDone(); }));
    // Only the beginning is compared, since the message goes on with further details.
    EXPECT_EQ(a->error.rfind("Load Manifest error <manifestBA should not be null!>\n", 0), 0u) << a->error;
    EXPECT_EQ(b->error.rfind("Load Manifest error <manifestBA should not be null!>\n", 0), 0u) << b->error;

    // A manifest that has failed must still answer later requests; otherwise this one would wait
    // until StepUntil gives up.
    auto late = Load<std::string>("bg/bg3", Offline());  // the manifest has already ended
    ASSERT_TRUE(StepUntil([&] { return late->isDone(); }));
    EXPECT_EQ(late->error.rfind("Load Manifest error <manifestBA should not be null!>\n", 0), 0u) << late->error;
}

TEST_F(Bundles, DamagedCacheFileIsDeletedAndTheNextRequestDownloadsAgain) {
    const LM_Hash128 hash = Publish("bg/bg1", Texts({{"bg1", "sky"}}));
    PublishManifest();
    const std::string cached = cache.Path() + "/" + hash.ToString() + ".c";
    // The file has the name the manifest leads to, so it is tried before the server, but it is far
    // too short to be a bundle.
    WriteFile(cached, {'L', 'M', 'A', 'B', '1', '\n', 9, 9});
    auto first = Load<std::string>("bg/bg1", Base());
    ASSERT_TRUE(StepUntil([&] { return first->isDone(); }));
    // The first request is not rescued by the good copy on the server. It fails and removes the
    // bad file, which clears the way for the next one.
    EXPECT_TRUE(first->isError());
    EXPECT_NE(first->error.find("is damaged"), std::string::npos) << first->error;
    EXPECT_FALSE(fs::exists(cached));

    auto second = Load<std::string>("bg/bg1", Base());
    ASSERT_TRUE(StepUntil([&] { return second->isDone(); }));
    EXPECT_EQ(second->dataT, "sky") << second->error;
}

TEST_F(Bundles, CachedBundleRequestsGoFirst) {
    const AssetBundle bundle = Texts({{"bg1", "sky"}});
    const LM_Hash128 hash = Publish("bg/bg1", bundle);
    Publish("bg/bg2", Texts({{"bg2", "sea"}}));
    PublishManifest();
    LM_AssetT<std::string> cached("bg/bg1", LM_AssetLocation::AssetBundle);
    LM_AssetT<std::string> web("bg/bg1", LM_AssetLocation::Web);
    // A cached file is named by hash, and only the manifest links a bundle's name to its hash.
    // Until it is loaded, the answer is no.
    EXPECT_FALSE(cached.IsCached()) << "no manifest yet";
    WriteFile(cache.Path() + "/" + hash.ToString() + ".c", LM_BundleMode::PackagedFile(bundle.ToBytes(), "bg/bg1"));
    auto manifestLoader = LM_AssetBundleManifest::Get(Base(), "", true);
    ASSERT_TRUE(StepUntil([&] { return manifestLoader->isDone(); }));
    EXPECT_TRUE(cached.IsCached());
    // Being cached raises the priority to 1000, so requests that need no download are served
    // before the others.
    EXPECT_EQ(cached.priority(), 1000);
    // The id is the same and the file is there, but a plain web request does not go through the
    // bundle cache.
    EXPECT_FALSE(web.IsCached());
    EXPECT_FALSE((LM_AssetT<std::string>("bg/bg2", LM_AssetLocation::AssetBundle).IsCached()));
}

// A bundle opened from its file keeps only where each asset lies: the assets
// are read from the file when asked for, the scrambled head (here longer than
// the first asset's start) read back plain, and the hash is the plain bytes'.
TEST(BundleFile, AssetsStayInTheFileAndAreReadWhenAskedFor) {
    TempFolder folder;
    // The long key stretches the scrambled head over the first asset, so reading "short" has to
    // undo the scramble and not just copy bytes from the file.
    const std::string key(300, 'k');
    AssetBundle made;
    made.AddText("short", "first words");
    made.AddBytes("picture", Bytes(5000, 7));
    made.AddText("catalogue", std::string(3000, 'c') + "end");
    const Bytes plain = made.ToBytes();
    Bytes scrambled = plain;
    Lumoras::Crypt(scrambled, key);
    WriteFile(folder.Path() + "/bundle", scrambled);

    LM_Hash128 hash;
    std::string error;
    // Scrambling twice gives back the original, so the same call serves for both directions.
    auto unscramble = [&key](Bytes& head) { Lumoras::Crypt(head, key); };
    const auto bundle = AssetBundle::FromFile(folder.Path() + "/bundle", unscramble, &hash, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(hash, AssetBundle::ContentHash(plain));
    ASSERT_EQ(bundle->assets.size(), 3u);
    for (const auto& asset : bundle->assets) EXPECT_FALSE(asset.data.has_value()) << asset.name;
    EXPECT_EQ(std::any_cast<std::string>(bundle->LoadAsset("short", typeid(std::string))), "first words");
    EXPECT_EQ(std::any_cast<Bytes>(bundle->LoadAsset("picture", typeid(Bytes))), Bytes(5000, 7));
    std::string part;
    // The text is 3003 characters long. From 2998 only five are left, two of the c's and "end", so
    // a read of 100 succeeds with a shorter part.
    ASSERT_TRUE(bundle->ReadPart(bundle->assets[2], 2998, 100, part));
    EXPECT_EQ(part, "ccend");
    // Past the end there is nothing to read, from the file or from memory.
    for (const AssetBundle* from : {bundle.get(), &made}) {
        // The old content makes sure that an empty read clears the string and does not merely
        // leave it alone.
        part = "stale";
        ASSERT_TRUE(from->ReadPart(from->assets[0], 500, 4, part));
        EXPECT_EQ(part, "");
    }
}

TEST(BundleFile, DamagedOrCutFilesAreRecognised) {
    TempFolder folder;
    const Bytes plain = Texts({{"draw1", std::string(4000, 'd')}}).ToBytes();
    Bytes changed = plain;
    changed[3000] ^= 1;
    const Bytes cut(plain.begin(), plain.end() - 10);
    LM_Hash128 hash;
    std::string error;
    WriteFile(folder.Path() + "/changed", changed);
    // One flipped bit inside the long text leaves the layout readable, so the file opens. Only the
    // hash gives the damage away, and the caller has to compare it with the expected one.
    ASSERT_TRUE(AssetBundle::FromFile(folder.Path() + "/changed", nullptr, &hash, &error));
    EXPECT_NE(hash, AssetBundle::ContentHash(plain));
    WriteFile(folder.Path() + "/cut", cut);
    // With the last ten bytes gone, the file no longer holds all that its layout announces, and
    // opening fails.
    EXPECT_FALSE(AssetBundle::FromFile(folder.Path() + "/cut", nullptr, &hash, &error));
    EXPECT_NE(error.find("malformed"), std::string::npos) << error;
    // A missing file is reported in the same way as a damaged one, by an empty result.
    EXPECT_FALSE(AssetBundle::FromFile(folder.Path() + "/none", nullptr, &hash, &error));
}

// A large asset asked for as a source is read part by part from the packaged
// file, long after the bundle was opened.
TEST_F(Bundles, ASourceReadsItsAssetFromThePackagedFile) {
    Package("gamedata/draw1", Texts({{"draw1", "0123456789"}}));
    auto request = Load<LM_AssetSourcePtr>("gamedata/draw1", "");
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    ASSERT_FALSE(request->isError()) << request->error;
    ASSERT_TRUE(request->dataT);
    EXPECT_EQ(request->dataT->Size(), 10u);
    std::string part;
    // Offset and length count within the asset, not the file: three characters from position 4 of
    // the ten digits are "456".
    ASSERT_TRUE(request->dataT->Read(4, 3, part));
    EXPECT_EQ(part, "456");
}

namespace {
// Decodes four encoded bytes into one RGBA pixel; its textures make their
// pixels again by reading their source afresh.
class PixelPictures : public PictureDecoder {
public:
    // Giving nothing here means that the picture can only have come through FromSource.
    std::shared_ptr<Texture> FromFile(const std::string&, PictureSize) override { return nullptr; }
    std::shared_ptr<Texture> FromSource(ByteSource source, const std::string& name, PictureSize) override {
        Bytes bytes = source();
        // The function stored with the texture holds its own copy of the source, because the
        // parameter is gone by the time pixels are needed again.
        return Texture::FromPixels(1, 1, std::move(bytes), name, [source] { return source(); });
    }
};
}  // namespace

TEST_F(Bundles, APicturesTextureKeepsNoBytesAndReadsThemFromThePackagedFileToDecodeAgain) {
    PixelPictures pictures;
    engine.SetPictures(&pictures);
    // Text ahead of the picture puts its bytes past the file's scrambled head.
    AssetBundle bundle;
    bundle.AddText("filler", std::string(2 * AssetBundle::ScrambledHead, '.'));
    bundle.AddBytes("bg", {11, 22, 33, 44});
    const LM_Hash128 hash = Package("bg/bg1", bundle);
    auto request = Load<TexturePtr>("bg/bg1", "");
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    ASSERT_FALSE(request->isError()) << request->error;
    const TexturePtr texture = request->dataT;
    ASSERT_TRUE(texture);
    // Dropping the pixels forces the next call of Pixels to go back to the source.
    texture->ReleasePixels();
    EXPECT_EQ(texture->Pixels(), (Bytes{11, 22, 33, 44}));

    // The file now holds other bytes there: what decodes is what the file holds.
    const std::string path = resources.Path() + "/ab/" + hash.ToString();
    Bytes file = ReadFile(path);
    const Bytes old{11, 22, 33, 44};
    // The picture lies beyond the scrambled head, so its four bytes stand in the file as they are
    // and can be searched for directly.
    auto at = std::search(file.begin(), file.end(), old.begin(), old.end());
    // Without a match, the copy below would write past the end of the buffer.
    ASSERT_NE(at, file.end());
    // Four bytes replace four, so every asset keeps its place in the file.
    std::copy_n(Bytes{55, 66, 77, 88}.begin(), 4, at);
    WriteFile(path, file);
    // The texture still holds the pixels decoded before. Only after this second release does it
    // read the changed file.
    texture->ReleasePixels();
    // The file no longer matches its hash, yet the new bytes are returned: reading a part again
    // does not check the whole bundle again.
    EXPECT_EQ(texture->Pixels(), (Bytes{55, 66, 77, 88}));
}
