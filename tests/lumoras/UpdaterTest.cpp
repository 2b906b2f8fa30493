// The request updater: which copies a location tries, in which order, when
// a local copy is refreshed in the background, and where copies are kept.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LocalServer.h"
#include "engine/EngineFixture.h"
#include "engine/TempFolder.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Paths.h"
#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_AssetUpdater.h"
#include "lumoras/LM_FileIOLoader.h"
#include "lumoras/Lumoras.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that is missing reads as an empty string, so a copy that was not written shows up as a
// failed comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Updaters : public EngineTest {
protected:
    Updaters() {
        Paths::SetResourcesFolder(resources.Path());
        local.server.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            // Counts the answers given for this address, so a test can tell a local read from a
            // real download.
            ++downloads;
            res.set_content("from web", "text/plain");
        });
        online.webPath = local.Url("/");
        online.localPath = data.Path();
        // Port 1 on this machine is expected to have no server, which stands in for a missing
        // network. Both sets of addresses share one data folder.
        offline.webPath = "http://127.0.0.1:1/";
        offline.localPath = data.Path();
    }
    ~Updaters() override {
        // Walks over a copy, because ending a routine may change the shared list. Only routines
        // that are running are ended, as ending one out of turn is reported.
        for (auto& routine : std::vector(Lumoras::routines))
            if (routine->started() && !routine->ended()) routine->EndRoutine();
        Lumoras::routines.clear();
        // The configuration and the paths are static, so they are put back for the tests that
        // follow.
        LM_AssetUpdater::config = {};
        Paths::ResetToDefaults();
    }

    // Starts the load before returning, so a request that has nothing to load from comes back
    // already failed. The fixture keeps one updater, and a second call replaces the first.
    std::shared_ptr<LM_AssetT<std::string>> Request(const std::string& id, LM_AssetLocation where,
                                                    const LM_CustomURL& urls) {
        auto request = std::make_shared<LM_AssetT<std::string>>(id, where);
        request->Set_CustomURL(urls);
        request->Set_OnComplete([this](const std::string&) { ++completions; });
        updater = std::make_shared<LM_AssetUpdater>(request);
        updater->StartLoad();
        return request;
    }
    // The entry point's part: start a changed loader, step the routines.
    void Frame() {
        engine.RunFrame();
        if (updater->loaderChanged) {
            // The flag is cleared before Load, so a change of loader made during that call is not
            // lost but picked up in the next frame.
            updater->loaderChanged = false;
            updater->loader->Load();
        }
        Lumoras::StepRoutines();
    }
    template <class Done> bool FramesUntil(Done done) {
        // The server answers in real time, so each round sleeps a little. The limit of 2000 rounds
        // turns a load that never ends into a failed test.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Moves the file's write time into the past, so a test need not wait for a copy to become old.
    void AgeFile(const std::string& path, std::chrono::seconds age) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    }

    LogCapture quiet;
    TempFolder data, resources;
    LocalServer local;
    LM_CustomURL online, offline;
    std::shared_ptr<LM_AssetUpdater> updater;
    int downloads = 0;
    int completions = 0;
};

}  // namespace

TEST_F(Updaters, FreshLocalCopyServesWithoutADownload) {
    WriteFile(data.Path() + "/config.json", "from copy");
    auto request = Request("config.json", LM_AssetLocation::WebCache, online);
    // The copy was written just now and counts as fresh, so the updater ends with it and the
    // server is never asked.
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    EXPECT_EQ(request->dataT, "from copy");
    EXPECT_EQ(downloads, 0);
}

TEST_F(Updaters, OldLocalCopyServesAtOnceThenIsRefreshedInTheBackground) {
    WriteFile(data.Path() + "/config.json", "from copy");
    AgeFile(data.Path() + "/config.json", std::chrono::hours(1));
    auto request = Request("config.json", LM_AssetLocation::WebCache, online);
    // Waits for the request, not the updater: the caller gets the old copy first, while the
    // updater goes on to download.
    ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->dataT, "from copy");
    EXPECT_FALSE(updater->ended) << "the refresh runs on";
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(ReadFile(data.Path() + "/config.json"), "from web");
    // The refresh replaces the file only. The request keeps the text it was completed with, and
    // its callback is not called a second time.
    EXPECT_EQ(request->dataT, "from copy");
    EXPECT_EQ(completions, 1);
}

TEST_F(Updaters, NoCopyAndNoNetworkFailsWithTheWebError) {
    auto request = Request("config.json", LM_AssetLocation::WebCache, offline);
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    // Both the local copy and the web are tried and both fail, but only the web failure ends up in
    // the request's error.
    ASSERT_TRUE(request->isError());
    EXPECT_EQ(request->error.find("File not found"), std::string::npos) << "the local miss is silent";
    EXPECT_FALSE(request->error.empty());
}

TEST_F(Updaters, WebFirstWithoutNetworkFallsBackToThePackagedResource) {
    WriteFile(resources.Path() + "/config.json", "packaged");
    auto request = std::make_shared<LM_AssetT<std::string>>("config", LM_AssetLocation::Updatable_Resources);
    // Built by hand instead of with Request, because the preference for web content must be set
    // before StartLoad chooses the first loader.
    request->Set_CustomURL(offline).PreferWebContent();
    updater = std::make_shared<LM_AssetUpdater>(request);
    updater->StartLoad();
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    EXPECT_EQ(request->dataT, "packaged") << request->error;
}

TEST_F(Updaters, LocalFirstWithoutCopyServesThePackagedResourceThenRefreshes) {
    WriteFile(resources.Path() + "/config.json", "packaged");
    // The data folder is empty here, so the request is served from the packaged file. The download
    // then fills the data folder for the next time.
    auto request = Request("config.json", LM_AssetLocation::Updatable_Resources, online);
    ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->dataT, "packaged") << request->error;
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(ReadFile(data.Path() + "/config.json"), "from web");
    // Two sources were read, but the caller hears of one completion only.
    EXPECT_EQ(completions, 1);
}

TEST_F(Updaters, WebCopyNamesLoseQueryCharactersAndAreFoundAgain) {
    local.server.Get("/feed",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("feed", "text/plain"); });
    // A full address does not need the base path, so the download works even with the offline set.
    const std::string id = local.Url("/feed?v=2&x=%20");
    auto first = Request(id, LM_AssetLocation::WebCache, offline);
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    EXPECT_EQ(first->dataT, "feed");
    // ":" goes too, so the port joins the host name.
    const std::string copy = data.Path() + "/http/127.0.0.1" + local.Url("").substr(17) + "/feedv2x20";
    EXPECT_EQ(ReadFile(copy), "feed") << copy;

    // The lookup must shorten the address in the same way as the write did, or the copy would
    // never be found.
    auto second = Request(id, LM_AssetLocation::WebCache, offline);
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    EXPECT_EQ(second->dataT, "feed") << "read back from the copy";
}

TEST_F(Updaters, WebCopyThatWouldLeaveTheLocalFolderIsNotWritten) {
    // The client resolves the dots: the server is asked for "/escaped".
    local.server.Get("/escaped",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    const std::string id = local.Url("/../../escaped");
    // An empty result means there is no allowed path. Names that climb out with dots, absolute
    // paths and web addresses with such dots all get it.
    EXPECT_EQ(LM_FileIOLoader::LocalPath("/data/", "../outside"), "");
    EXPECT_EQ(LM_FileIOLoader::LocalPath("/data/", "/etc/passwd"), "");
    EXPECT_EQ(LM_FileIOLoader::LocalPath("/data/", id), "");
    auto request = Request(id, LM_AssetLocation::WebCache, online);
    ASSERT_TRUE(FramesUntil([&] { return updater->ended; }));
    // Refusing the name costs only the copy: the request still completes with the downloaded text,
    // and the refusal is logged.
    EXPECT_EQ(request->dataT, "x") << request->error;
    EXPECT_FALSE(fs::exists(fs::path(data.Path()).parent_path() / "escaped"));
    EXPECT_TRUE(quiet.Contains("Local copy not written, unsafe name <"));
}

TEST_F(Updaters, UnknownLocationFailsInsteadOfWaitingForEver) {
    auto request = Request("x", LM_AssetLocation::Unknown, online);
    // The failure comes within StartLoad itself, as no frame has been run yet.
    EXPECT_TRUE(updater->ended);
    EXPECT_EQ(request->error, "Nothing to load from: location Unknown <x>");
}

TEST_F(Updaters, UpdatersAreNumberedAndStampTheRequest) {
    auto a = std::make_shared<LM_AssetT<std::string>>("a", LM_AssetLocation::Local);
    a->CreateLog();
    // The log record has to exist before this, because an updater writes its number there. Both
    // take the same request, so the later one's number stays.
    LM_AssetUpdater first(a), second(a);
    // Compared with the first number rather than a fixed one, since the count runs on from
    // updaters made earlier.
    EXPECT_EQ(second.updaterId, first.updaterId + 1);
    EXPECT_EQ(a->log->updater, second.updaterId);
    LM_Log::Clear();
}
