// The entry point: the single instance, the request queue with its slots
// and priorities, global ids, callbacks and groups, and a whole bundle
// request from the packaged copies, waited on by a routine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/JsonRecord.h"
#include "engine/EngineFixture.h"
#include "engine/TempFolder.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "lumoras/LM_AssetBundleManifest.h"
#include "lumoras/LM_AssetUpdater.h"
#include "lumoras/LM_BundleMode.h"
#include "lumoras/LM_Platform.h"
#include "lumoras/LM_Routine.h"
#include "lumoras/LumoraConfig.h"
#include "lumoras/Lumoras.h"

namespace fs = std::filesystem;

namespace {

// Parent folders are made on the way, so tests can write to paths such as "saves/a.txt" or
// "ab/<hash>" in an empty temporary folder.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
void WriteText(const std::string& path, const std::string& text) { WriteFile(path, Bytes(text.begin(), text.end())); }

// A headless engine with the entry point, a private data folder for local
// files and the cache, and a resources folder; no web server.
class Entry : public EngineTest {
protected:
    // The EngineTest base is built first, so an engine exists when the entry point is requested.
    // The platform name must match the file name under which Package stores the manifest. The web
    // addresses point to this machine, where no server is started, so bundles have to come from
    // local copies.
    explicit Entry(bool makeEntryPoint = true) {
        LM_Platform::SetName("Android");
        Paths::SetDataFolder(data.Path());
        Paths::SetResourcesFolder(resources.Path());
        config.urlConfig = std::make_shared<LM_URLConfig>();
        config.urlConfig->localPath = data.Path();
        config.urlConfig->webPath = "http://127.0.0.1:1/";
        config.urlConfig->assetBundlePath = "http://127.0.0.1:1/";
        // The configuration is already filled in at this point, so a derived fixture can apply it
        // later, once its own entry point exists.
        if (!makeEntryPoint) return;
        api = Lumoras::Api();
        api->SetConfig(config, true);
    }
    // What is cleared here is static and would otherwise carry over into the next test. This body
    // runs before the folders and the engine are destroyed, so routines end while both still
    // exist.
    ~Entry() override {
        // Walks over a copy of the list, so the loop stays valid even if ending a routine changes
        // the list itself.
        for (auto& routine : std::vector(Lumoras::routines))
            if (routine->started() && !routine->ended()) routine->EndRoutine();
        Lumoras::routines.clear();
        LM_AssetBundleManifest::manifestDict.clear();
        LM_AssetUpdater::config = {};
        LM_Platform::SetName("");
        Paths::ResetToDefaults();
        LM_Log::Clear();
    }
    // The condition is tested before each frame, so one that already holds runs no frame. After
    // 600 frames the loop gives up and a load that hangs becomes a failed assertion. The condition
    // is evaluated once more for the result, so it must be repeatable.
    template <class Done> bool FramesUntil(Done done) {
        for (int i = 0; i < 600 && !done(); ++i) engine.RunFrame();
        return done();
    }
    // The packaged manifest and bundles of the default group.
    void Package(const std::string& name, const AssetBundle& bundle) {
        // The hash is taken from the plain bytes, before PackagedFile transforms them with the
        // bundle's name, and it becomes the file name. The manifest is itself a bundle, holding
        // its JSON as a text. It gathers the entries of earlier calls and is rewritten each time,
        // so a test can package several bundles.
        const Bytes plain = bundle.ToBytes();
        const LM_Hash128 hash = AssetBundle::ContentHash(plain);
        WriteFile(resources.Path() + "/ab/" + hash.ToString(), LM_BundleMode::PackagedFile(plain, name));
        manifest.Add(name, hash);
        AssetBundle manifestBundle;
        manifestBundle.AddText(AssetBundleManifest::AssetName, manifest.ToJson());
        WriteFile(resources.Path() + "/ab/Android", LM_BundleMode::PackagedFile(manifestBundle.ToBytes(), "Android"));
    }

    LogCapture quiet;
    TempFolder data, resources;
    AssetBundleManifest manifest;
    LM_Config config;
    // Stays null in EntryFromScene, whose test has to call Lumoras::Api() itself.
    Lumoras* api = nullptr;
};

// The same, with no entry point until a scene's builder asks for one.
class EntryFromScene : public Entry {
protected:
    EntryFromScene() : Entry(false) {}
};

class Player : public Component {
public:
    // A coroutine that is suspended until the request has finished. Its local pointer keeps the
    // request alive meanwhile. A failure is written to the result too, so a test waiting for a
    // non-empty result also ends on an error.
    Routine LoadDeals() {
        auto request = Lumoras::Load_AssetBundle<std::string>("gamedata/draw1");
        co_await request->Wait();
        result = request->isError() ? "error: " + request->error : request->dataT;
    }
    std::string result;
};

}  // namespace

TEST(Lumoras, AbsoluteAddressesAreRecognisedByTheirScheme) {
    for (const std::string url : {"file:///a", "http://h/a", "https://h/a", "jar:file:///app.apk!/x"})
        EXPECT_TRUE(Lumoras::IsAbsoluteURL(url)) << url;
    // A rooted file path has no scheme, and ftp is not among the accepted ones, so both count as
    // relative.
    for (const std::string url : {"/sdcard/a", "bg/bg1", "ftp://h/a", ""})
        EXPECT_FALSE(Lumoras::IsAbsoluteURL(url)) << url;
}

TEST(Lumoras, ConfigurationIsAJsonRecordWithItsBasePaths) {
    LM_Config config;
    config.maxLoaders = 2;
    config.urlConfig = std::make_shared<LM_URLConfig>();
    config.urlConfig->assetBundlePath = "https://cdn/ab/";
    const std::string line = ToJsonLine(config);
    // rfind with position 0 can match only at the start, so this tests the beginning of the line
    // and leaves the later fields open. The float is written as 3.0, while the whole numbers have
    // no decimal point.
    EXPECT_EQ(
        line.rfind("{\"maxLoaders\":2,\"maxRetry\":3,\"retryDelay\":1,\"timeOut\":30,\"manifestTimeOut\":3.0,", 0), 0u)
        << line;
    LM_Config back;
    ASSERT_TRUE(FromJsonLine(line, back));
    EXPECT_EQ(back.maxLoaders, 2);
    ASSERT_TRUE(back.urlConfig);
    EXPECT_EQ(back.urlConfig->assetBundlePath, "https://cdn/ab/");
}

// This test uses no fixture, so no engine is running, and Api() gives null instead of making an
// entry point.
TEST(Lumoras, NoEngineNoEntryPoint) { EXPECT_EQ(Lumoras::Api(), nullptr); }

TEST_F(Entry, OneEntryPointSurvivesAndASecondDestroysItself) {
    ASSERT_TRUE(api);
    EXPECT_EQ(api->Object().Name(), "~Lumoras");
    EXPECT_EQ(Lumoras::Api(), api);
    EXPECT_EQ(api->getDebugListString(), "pending: 0  queue: 0  updateList: 0");

    LM_Config other;
    other.urlConfig = std::make_shared<LM_URLConfig>();
    other.urlConfig->localPath = "/elsewhere";
    // The second component brings its own paths. After a frame the first must still be the entry
    // point, and "/elsewhere" must not have replaced its local path.
    SceneObject::Create("second")->AddComponent<Lumoras>(other);
    engine.RunFrame();
    EXPECT_EQ(Lumoras::Api(), api);
    EXPECT_EQ(LM_AssetUpdater::config.localPath, data.Path() + "/");
}

TEST_F(Entry, EmptyIdsAreRefusedAndBackslashesBecomeSlashes) {
    // An empty id gives a null pointer, not a failed request, so setters must not be chained onto
    // the result of an id that may be empty.
    EXPECT_EQ(Lumoras::Load_Local<std::string>(""), nullptr);
    EXPECT_TRUE(quiet.Contains("id to load should not be null or empty !"));
    WriteText(data.Path() + "/saves/a.txt", "A");
    auto back = Lumoras::Load_Local<std::string>("saves\\a.txt");
    auto forward = Lumoras::Load_Local<std::string>("saves/a.txt");
    EXPECT_EQ(back->assetId, forward->assetId);
    ASSERT_TRUE(FramesUntil([&] { return back->isDone() && forward->isDone(); }));
    EXPECT_EQ(back->dataT, "A");
    EXPECT_EQ(forward->dataT, "A");
}

TEST_F(Entry, AtMostFiveLoadAndTheSixthLeavesTheQueueWhenOneHasFinished) {
    std::vector<std::shared_ptr<LM_AssetT<std::string>>> requests;
    for (int i = 0; i < 6; ++i) {
        WriteText(data.Path() + "/f" + std::to_string(i), "x");
        requests.push_back(Lumoras::Load_Local<std::string>("f" + std::to_string(i)));
    }
    // New requests stay in the pending list until the next frame, which leaves the caller time to
    // set priorities, ids and callbacks.
    EXPECT_EQ(api->pending.size(), 6u);
    engine.RunFrame();
    // The frame splits the six requests into five that load and one that stays queued, since there
    // are five slots.
    EXPECT_EQ(api->loadingList.size(), 5u);
    EXPECT_EQ(api->queue.size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return api->queue.empty(); }));
    // The queue can empty only when a slot is free, so by now one of the first five must be
    // complete, while the sixth has only begun.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.begin() + 5, [](const auto& r) { return r->isComplete(); }));
    EXPECT_FALSE(requests[5]->isDone());
    ASSERT_TRUE(FramesUntil([&] { return requests[5]->isDone(); }));
    EXPECT_EQ(requests[5]->dataT, "x");
}

TEST_F(Entry, HigherPriorityAndCachedBundlesLeaveTheQueueFirst) {
    const AssetBundle bundle = [] {
        AssetBundle b;
        b.AddText("bg1", "sky");
        return b;
    }();
    Package("bg/bg1", bundle);
    const LM_Hash128 hash = AssetBundle::ContentHash(bundle.ToBytes());
    // With the packaged copy removed, the bundle can come only from the cache file written next,
    // which is named after the hash with ".c" added.
    fs::remove(resources.Path() + "/ab/" + hash.ToString());
    WriteFile(data.Path() + "/" + hash.ToString() + ".c", LM_BundleMode::PackagedFile(bundle.ToBytes(), "bg/bg1"));
    // The manifest is loaded beforehand, so the bundle's hash is known when the three requests
    // below compete for the queue.
    auto manifestLoader = LM_AssetBundleManifest::Get(LM_AssetUpdater::config.assetBundlePath, "", true);
    ASSERT_TRUE(FramesUntil([&] { return manifestLoader->isDone(); }));

    LM_Config one = api->config;
    // With a single slot the loads run one after another, so the order of completion shows the
    // order of leaving the queue.
    one.maxLoaders = 1;
    api->SetConfig(one, false);
    WriteText(data.Path() + "/low", "l");
    WriteText(data.Path() + "/high", "h");
    std::vector<std::string> order;
    // The name is captured by value because the callback runs long after this call has returned.
    // The list is captured by reference and outlives the loads.
    auto note = [&](const std::string& name) { return [&order, name](const std::string&) { order.push_back(name); }; };
    // The requests are made in the reverse of the expected order, so arrival order cannot explain
    // the result. The cached bundle has no priority set and still goes ahead of priority 5.
    Lumoras::Load_Local<std::string>("low")->Set_Priority(1).Set_OnComplete(note("low"));
    Lumoras::Load_Local<std::string>("high")->Set_Priority(5).Set_OnComplete(note("high"));
    Lumoras::Load_AssetBundle<std::string>("bg/bg1")->Set_OnComplete(note("cached"));
    ASSERT_TRUE(FramesUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"cached", "high", "low"}));
}

TEST_F(Entry, RequestsSharingAGlobalIdShareOneLoad) {
    WriteText(data.Path() + "/shared.txt", "once");
    auto first = Lumoras::Load_Local<std::string>("shared.txt");
    auto second = Lumoras::Load_Local<std::string>("shared.txt");
    // The ids are set after the requests are made but before a frame runs, while both are still
    // pending.
    first->globalId = second->globalId = "config";
    ASSERT_TRUE(FramesUntil([&] { return first->isDone() && second->isDone(); }));
    EXPECT_EQ(second->dataT, "once");
    const auto stored = api->GetAsset<std::string>("config");
    // Either request may be the one that loads and is stored, so the test accepts both.
    EXPECT_TRUE(stored == first || stored == second);
    EXPECT_EQ(api->GetLoadedData<std::string>("config"), "once");
    // The stored asset holds a string, and asking for it as another type gives null.
    EXPECT_EQ(api->GetAsset<Bytes>("config"), nullptr);

    auto later = Lumoras::Load_Local<std::string>("shared.txt");
    later->globalId = "config";
    // With the file gone, the text can come only from the asset already stored under the id.
    fs::remove(data.Path() + "/shared.txt");
    ASSERT_TRUE(FramesUntil([&] { return later->isDone(); }));
    EXPECT_EQ(later->dataT, "once") << "copied from the finished request";

    WriteText(data.Path() + "/other.bin", "b");
    // The same id with a different data type cannot share the stored string.
    auto clash = Lumoras::Load_Local<Bytes>("other.bin");
    clash->globalId = "config";
    ASSERT_TRUE(FramesUntil([&] { return clash->isDone(); }));
    EXPECT_TRUE(quiet.Contains("Duplicated globalId <config> found with \n"));
    EXPECT_EQ(clash->dataT, (Bytes{'b'})) << "loaded on its own";
    EXPECT_EQ(api->GetAsset<std::string>("config"), stored) << "and not stored";
}

TEST_F(Entry, RequestsWaitingOnAFailedGlobalIdFailToo) {
    auto first = Lumoras::Load_Local<std::string>("missing.txt");
    auto second = Lumoras::Load_Local<std::string>("missing.txt");
    first->globalId = second->globalId = "gone";
    ASSERT_TRUE(FramesUntil([&] { return first->isDone() && second->isDone(); }));
    EXPECT_TRUE(second->isError());
    EXPECT_EQ(second->error, first->error);
}

TEST_F(Entry, CallbacksSetBeforeTheNextFrameRunOnceAndGroupsCollectRequests) {
    WriteText(resources.Path() + "/texts/hello.txt", "hi");
    int completions = 0;
    std::string errors;
    auto group = LM_Group::BeginGroup("boot");
    // The resource is named without its extension, although the file is hello.txt.
    auto ok = Lumoras::Load_Resources<std::string>(
        "texts/hello", [&](const std::string&) { ++completions; }, [&](const std::string& e) { errors += e; });
    auto bad = Lumoras::Load_Resources<std::string>("texts/none", nullptr, [&](const std::string& e) { errors += e; });
    LM_Group::EndGroup("boot");
    ASSERT_TRUE(FramesUntil([&] { return ok->isDone() && bad->isDone(); }));
    EXPECT_EQ(completions, 1);
    // Both error handlers append to one string, so an exact match also proves that the failure was
    // reported once and that the good request reported none.
    EXPECT_EQ(errors, "Resource <texts/none> does not exist or not of requested type <string>");
    EXPECT_TRUE(group->isError()) << "an important request failed";
}

TEST_F(Entry, BundleRequestFromThePackagedCopiesEndsTheWaitOfItsRoutine) {
    AssetBundle deals;
    deals.AddText("draw1", "[catalogue]");
    Package("gamedata/draw1", deals);
    auto* player = SceneObject::Create("player")->AddComponent<Player>();
    player->StartRoutine(player->LoadDeals());
    // Player sets its result only after its wait is over, so text here means the routine was
    // resumed.
    ASSERT_TRUE(FramesUntil([&] { return !player->result.empty(); }));
    EXPECT_EQ(player->result, "[catalogue]");
}

TEST_F(Entry, ConfigComponentHandsItsBasePathsToTheUpdaters) {
    LM_Config config;
    config.manifestTimeOut = 1.5f;
    config.urlConfig = std::make_shared<LM_URLConfig>();
    config.urlConfig->webPath = "https://cdn.example/assets";
    SceneObject::Create("config")->AddComponent<LumoraConfig>(config);
    // A base path given without a final slash gets one, so names can be appended directly.
    EXPECT_EQ(LM_AssetUpdater::config.webPath, "https://cdn.example/assets/");
    EXPECT_EQ(LM_AssetBundleManifest::manifestTimeOut, 1.5f);
    EXPECT_EQ(api->config.manifestTimeOut, 1.5f);
    // The timeout is static and the fixture does not restore it, so the test puts back 3.0 for
    // those that follow.
    LM_AssetBundleManifest::manifestTimeOut = 3.0f;
}

// A scene's builder configures the library and asks for a bundle before the
// entry point has woken: both hold, and the load keeps the frames coming,
// only those a sleeping loop would run, until it is done.
TEST_F(EntryFromScene, EntryPointMadeDuringASceneBuildServesItsRequests) {
    AssetBundle deals;
    deals.AddText("draw1", "[catalogue]");
    Package("gamedata/draw1", deals);
    config.manifestTimeOut = 1.5f;
    std::shared_ptr<LM_AssetT<std::string>> request;
    // The builder runs during the frame after LoadScene and fills the request through its
    // reference capture. A failed assertion inside it leaves only the lambda, so the test checks
    // the request again afterwards.
    SceneManager::Register("Boot", [&](Scene&) {
        ASSERT_TRUE(Lumoras::Api());
        Lumoras::Api()->SetConfig(config, true);
        request = Lumoras::Load_AssetBundle<std::string>("gamedata/draw1");
    });
    SceneManager::LoadScene("Boot");
    engine.RunFrame();
    ASSERT_TRUE(request);
    // Written out instead of using FramesUntil, because the reason to stay awake has to be checked
    // before every single frame.
    for (int i = 0; i < 600 && !request->isDone(); ++i) {
        ASSERT_NE(engine.AwakeReason(), nullptr) << "the loop would sleep with the load in flight";
        engine.RunFrame();
    }
    EXPECT_EQ(request->dataT, "[catalogue]");
    EXPECT_EQ(Lumoras::Api()->config.manifestTimeOut, 1.5f) << "the configuration set before waking stays";
    EXPECT_EQ(LM_AssetUpdater::config.localPath, data.Path() + "/");
    EXPECT_EQ(engine.FindObjectsOfType<Lumoras>(true).size(), 1u);
    LM_AssetBundleManifest::manifestTimeOut = 3.0f;
}
