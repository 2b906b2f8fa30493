// Downloads as library routines and the web request loader, against a
// local server, stepped once per frame.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalServer.h"
#include "engine/EngineFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/net/WebRequest.h"
#include "lumoras/LM_WWW.h"
#include "lumoras/LM_WebLoader.h"
#include "lumoras/Lumoras.h"
#include "lumoras/WWWInfo.h"

namespace {

// A headless engine (for real time) and a server with a few routes.
class Downloads : public EngineTest {
protected:
    Downloads() {
        local.server.Get(
            "/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    }
    ~Downloads() override {
        // Some tests leave downloads hanging on purpose. They are ended here so none runs on into
        // the next test, and the list is copied first because ending a routine may change it.
        for (auto& routine : std::vector(Lumoras::routines)) routine->EndRoutine();
    }
    // Runs frames (each stepping the library) until done() or two seconds pass.
    template <class Done> bool StepUntil(Done done) {
        // Checks done() before each round, so it may return without running a frame. The short
        // sleep gives the server real time to answer.
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.RunFrame();
            Lumoras::StepRoutines();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    LocalServer local;
};

// Started by hand, as there is no updater here to do it before the loader reports its result.
std::shared_ptr<LM_AssetT<std::string>> StartedRequest(const std::string& id) {
    auto request = std::make_shared<LM_AssetT<std::string>>(id, LM_AssetLocation::Web);
    request->Start();
    return request;
}

std::shared_ptr<LM_WebLoader> Serve(const std::shared_ptr<LM_Asset>& request, const std::string& base) {
    auto loader = std::make_shared<LM_WebLoader>();
    // The callbacks are set before Load and keep the request alive. The test holds the returned
    // loader while the download runs.
    loader->onComplete = [request](const LM_Object& o) { request->Complete(o); };
    loader->onError = [request](bool, const std::string& e) { request->Fail(e); };
    loader->Init(request, base);
    loader->Load();
    return loader;
}

}  // namespace

TEST_F(Downloads, DownloadDeliversTheTextToItsCallback) {
    std::string text;
    auto download = LM_WWW<std::string>::Create(local.Url("/hello"));
    // Create does not start anything, so the callback can still be set before StartRoutine.
    download->SetOnComplete([&](const std::string& t) { text = t; });
    download->StartRoutine();
    ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(download->isError());
    EXPECT_FALSE(download->www) << "dropped at the end";
}

TEST_F(Downloads, FailedDownloadCarriesTheErrorAndTheAddress) {
    LogCapture capture;
    std::string error;
    auto download = LM_WWW<Bytes>::Create(local.Url("/missing"));
    download->SetOnError([&](const std::string& e) { error = e; });
    download->StartRoutine();
    ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
    // The download's own error carries the address on a second line, while the log line uses a
    // wording of its own.
    EXPECT_EQ(error, "HTTP 404\n" + local.Url("/missing"));
    EXPECT_TRUE(capture.Contains("Error loading dataT : HTTP 404"));
}

TEST_F(Downloads, AtMostFiveDownloadsRunAndTheSixthStartsWhenOneEnds) {
    std::vector<std::shared_ptr<LM_WWW<std::string>>> downloads;
    for (int i = 0; i < 6; ++i) {
        // This address gives no answer, so the downloads keep their slots until something ends
        // them.
        downloads.push_back(LM_WWW<std::string>::Create(local.Url("/hang")));
        downloads.back()->StartRoutine();
    }
    // A few frames pass to show that the sixth waits for a slot and not merely for its first step.
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame();
        Lumoras::StepRoutines();
    }
    EXPECT_EQ(LM_WWW<std::string>::Loader_N, 5);
    EXPECT_FALSE(downloads[5]->started());

    // Aborting one of the five frees its slot. The count is 5 again afterwards because the sixth
    // download has taken it.
    downloads[2]->www->Abort();
    ASSERT_TRUE(StepUntil([&] { return downloads[2]->isDone(); }));
    EXPECT_TRUE(downloads[5]->started());
    EXPECT_EQ(LM_WWW<std::string>::Loader_N, 5);
    EXPECT_EQ(downloads[2]->error, "Aborted\n" + local.Url("/hang"));
}

TEST_F(Downloads, DownloadThatNeverAnswersTimesOutAfterItsTime) {
    LogCapture capture;
    auto download = LM_WWW<std::string>::Create(local.Url("/hang"), 3.0f);
    download->StartRoutine();
    const double start = Time::RealTimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
    // Real time is measured, and the end can only be noticed in a frame, so a twentieth of a
    // second is allowed either way.
    EXPECT_NEAR(Time::RealTimeSinceStart() - start, 3.0, 0.05);
    EXPECT_EQ(download->error, "Timeout loading \n" + local.Url("/hang"));
    // Running out of time has to give the slot back, just like a normal end.
    EXPECT_EQ(LM_WWW<std::string>::Loader_N, 0);
}

TEST_F(Downloads, WebLoaderCompletesTheRequestAndSharesTheDownload) {
    auto first = StartedRequest("/hello");
    auto second = StartedRequest("/hello");
    auto a = Serve(first, local.Url());
    // The second request finds a download for the same address already under way and joins it.
    // Both must still get their own result.
    auto b = Serve(second, local.Url());
    EXPECT_EQ(first->url(), local.Url("/hello"));
    EXPECT_EQ(first->www, second->www) << "one download for one address";
    ASSERT_TRUE(StepUntil([&] { return first->isDone() && second->isDone(); }));
    EXPECT_EQ(first->dataT, "hello");
    EXPECT_EQ(second->dataT, "hello");
}

TEST_F(Downloads, WebLoaderErrorsFailTheRequestQuietly) {
    LogCapture capture;
    auto request = StartedRequest(local.Url("/missing"));
    // Starts as true, so the false checked at the end must have come from the callback. Serve
    // drops this flag, which is why the loader is set up by hand.
    bool critical = true;
    auto loader = std::make_shared<LM_WebLoader>();
    loader->onError = [&](bool c, const std::string& e) {
        critical = c;
        request->Fail(e);
    };
    loader->Init(request, "http://unused/");
    loader->Load();
    EXPECT_EQ(request->url(), local.Url("/missing")) << "absolute ids stand alone";
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    // The loader passes on the bare status, without the address that the download adds to its own
    // error.
    EXPECT_EQ(request->error, "HTTP 404");
    EXPECT_FALSE(critical);
}

TEST_F(Downloads, WWWInfoRowShowsProgressThenStatusAndDuration) {
    auto request = WebRequest::Get(local.Url("/hello"));
    WWWInfo info(request);
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    const auto row = info.Draw();
    EXPECT_EQ(row[0], "Completed");
    // The duration differs from run to run, so only its unit is checked.
    EXPECT_EQ(row[1].substr(row[1].size() - 2), " s");
    EXPECT_EQ(row[2], local.Url("/hello"));
}

TEST_F(Downloads, DownloadOpensABundle) {
    AssetBundle bundle;
    bundle.AddText("a", "x");
    const Bytes bytes = bundle.ToBytes();
    // The handler holds the bytes by reference, so they must outlive the download. Both live until
    // the end of this test.
    local.server.Get("/b", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
    });
    local.server.Get("/junk",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("junk", "text/plain"); });
    auto good = LM_WWW<AssetBundlePtr>::Create(local.Url("/b"));
    auto bad = LM_WWW<AssetBundlePtr>::Create(local.Url("/junk"));
    good->StartRoutine();
    bad->StartRoutine();
    // The server answers both with success. The second fails only when its content turns out not
    // to be a bundle.
    ASSERT_TRUE(StepUntil([&] { return good->isDone() && bad->isDone(); }));
    ASSERT_TRUE(good->dataT);
    EXPECT_EQ(std::any_cast<std::string>(good->dataT->LoadAsset("a", typeid(std::string))), "x");
    EXPECT_EQ(bad->error, "Not an AssetBundle: " + local.Url("/junk"));
}
