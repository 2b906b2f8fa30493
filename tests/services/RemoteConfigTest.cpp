// The remote configuration chain against an in-process server on 127.0.0.1:
// the default without an answer, fetched values, the cache's one-day expiry,
// the minimum fetch interval and values activated before.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFile.h"
#include "engine/headless/HeadlessPlatform.h"
#include "lumoras/LocalServer.h"
#include "services/HttpRemoteConfig.h"
#include "services/RemoteConfig.h"

// Index: 1. the fixture  2. no usable answer  3. fetched values and the cache

namespace {
using namespace std::chrono_literals;

// --- 1. The fixture -------------------------------------------------------------------

class RemoteConfigTest : public ::testing::Test {
protected:
    // Members are built in this order and torn down in reverse, so the platform exists before the
    // engine that is built on it and outlives it.
    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    LocalServer local;
    // Atomic because the server runs its handlers on threads of its own while the test reads the
    // count.
    std::atomic<int> requests{0};
    // A fixed start that the tests move forward by hand, so a day can pass without waiting for it.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1767225600);

    RemoteConfigTest() {
        // The 90 differs from the default of 119, so a test can tell a fetched value from one that
        // was never replaced.
        local.server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(R"({"interstitial_interval":90,"other":"x"})", "application/json");
        });
    }

    // Managers made within one test share this path, so a later one finds what an earlier one
    // stored.
    std::string CachePath() const { return data.Path() + "/" + HttpRemoteConfig::CacheFileName; }

    // A manager on its own object with a service for url, on the test's clock.
    RemoteConfig& Manager(const std::string& url, double limitSeconds = 2) {
        auto* config = SceneObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        auto service = std::make_unique<HttpRemoteConfig>(url, CachePath(), limitSeconds);
        // The lambda reads the fixture's clock at each call, so moving now later also reaches
        // services that already exist. It has to be set here, before the service is moved into the
        // manager.
        service->Now = [this] { return now; };
        config->SetService(std::move(service));
        return *config;
    }

    // Runs the chain to its end, for at most five seconds of wall time.
    bool Fetch(RemoteConfig& config) {
        bool ended = false;
        config.FetchDataAsync([&ended] { ended = true; });
        for (int i = 0; i < 5000 && !ended; ++i) {
            // Nothing else drives the engine in a test, so frames are run by hand; the short sleep
            // between them leaves time for the request and the server's threads.
            engine.RunFrame();
            if (!ended) std::this_thread::sleep_for(1ms);
        }
        return ended;
    }
};

// --- 2. No usable answer ----------------------------------------------------------------

TEST_F(RemoteConfigTest, WithoutAUsableAnswerTheChainEndsAndTheIntervalReads119) {
    // Three ways an answer can be useless: a body that does not parse, valid JSON with a list
    // where a number belongs, and an error status.
    local.server.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{not json", "application/json");
    });
    local.server.Get("/list", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"interstitial_interval":[1,2]})", "application/json");
    });
    local.server.Get("/failing", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    const struct {
        std::string name, url;
    } cases[] = {
        {"no address", ""},
        {"server down", "http://127.0.0.1:1/config"},
        {"slow server", local.Url("/hang")},
        {"garbage", local.Url("/garbage")},
        {"a list for a value", local.Url("/list")},
        {"server error", local.Url("/failing")},
    };
    for (const auto& c : cases) {
        // Without this a case could read values stored by the one before it.
        std::filesystem::remove(CachePath());
        // The limit of 0.3 seconds, in place of the usual 2, keeps the slow server from holding up
        // the test.
        RemoteConfig& config = Manager(c.url, 0.3);
        EXPECT_EQ(config.GetLong(RemoteConfig::InterstitialInterval), 119) << c.name << ", before the chain";
        ASSERT_TRUE(Fetch(config)) << c.name;
        EXPECT_EQ(config.GetLong(RemoteConfig::InterstitialInterval), 119) << c.name;
        EXPECT_FALSE(config.fetching) << c.name;
        Destroy(&config.Object());
        engine.RunFrame();
    }
}

TEST_F(RemoteConfigTest, ADamagedCacheIsSetAsideForTheDefaults) {
    // The text stops before its closing braces, so it does not parse. Its 7 differs from 119, so a
    // value salvaged from it would be noticed.
    ASSERT_TRUE(WriteTextFileAtomically(CachePath(), "{\"version\":1,\"active\":{\"interstitial_interval\":7\n"));
    RemoteConfig& config = Manager("");
    ASSERT_TRUE(Fetch(config));
    EXPECT_EQ(config.GetLong(RemoteConfig::InterstitialInterval), 119);
}

// --- 3. Fetched values and the cache ------------------------------------------------------

TEST_F(RemoteConfigTest, FetchedValuesAreActiveWhenTheCallbackRuns) {
    RemoteConfig& config = Manager(local.Url("/config"));
    bool ended = false;
    std::int64_t seen = 0;
    // The value is read inside the callback because that is the promise under test: a read after
    // the loop would also pass if the values became active a little later.
    config.FetchDataAsync([&] {
        ended = true;
        seen = config.GetLong(RemoteConfig::InterstitialInterval);
    });
    for (int i = 0; i < 5000 && !ended; ++i) {
        engine.RunFrame();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(seen, 90);
    EXPECT_EQ(requests.load(), 1);
}

// Every Manager call builds a new component and service, so the 90 read at 23 hours can only have
// come from the stored file, as the request count stays at 1.
TEST_F(RemoteConfigTest, TheCacheAnswersForOneDayThenTheServerIsAskedAgain) {
    ASSERT_TRUE(Fetch(Manager(local.Url("/config"))));
    now += 23h;
    RemoteConfig& sameDay = Manager(local.Url("/config"));
    ASSERT_TRUE(Fetch(sameDay));
    EXPECT_EQ(requests.load(), 1);
    EXPECT_EQ(sameDay.GetLong(RemoteConfig::InterstitialInterval), 90);

    // Now 25 hours after the first fetch. The use at 23 hours must not have renewed the cache, or
    // it would be two hours old and no second request would follow.
    now += 2h;
    ASSERT_TRUE(Fetch(Manager(local.Url("/config"))));
    EXPECT_EQ(requests.load(), 2);
}

TEST_F(RemoteConfigTest, ValuesActivatedBeforeOutliveAServerThatIsDown) {
    ASSERT_TRUE(Fetch(Manager(local.Url("/config"))));
    now += 72h;
    RemoteConfig& later = Manager("http://127.0.0.1:1/config");
    // Read before any fetch: stored values are served even three days on, so expiry decides when
    // to ask the server, not whether old values still count.
    EXPECT_EQ(later.GetLong(RemoteConfig::InterstitialInterval), 90) << "before the chain";
    ASSERT_TRUE(Fetch(later));
    EXPECT_EQ(later.GetLong(RemoteConfig::InterstitialInterval), 90);
}

// The server answers 503, so there is no fetched value that could explain the missing second
// request. Nine seconds after the first attempt none is sent, and at eleven one is, so a failed
// attempt counts towards the interval too. The chain still ends when it sends nothing.
TEST_F(RemoteConfigTest, TheServerIsNotAskedAgainWithinTheMinimumFetchInterval) {
    local.server.Get("/count-failing", [this](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.status = 503;
    });
    RemoteConfig& config = Manager(local.Url("/count-failing"));
    ASSERT_TRUE(Fetch(config));
    now += 9s;
    ASSERT_TRUE(Fetch(config));
    EXPECT_EQ(requests.load(), 1);
    now += 2s;
    ASSERT_TRUE(Fetch(config));
    EXPECT_EQ(requests.load(), 2);
    EXPECT_EQ(config.GetLong(RemoteConfig::InterstitialInterval), 119);
}
}  // namespace
