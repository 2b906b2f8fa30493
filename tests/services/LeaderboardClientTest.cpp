// The leaderboard client against an in-process server on 127.0.0.1: a win
// the server does not take in is kept on disk and sent again, a refused one
// is dropped, and board rows are read back.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessPlatform.h"
#include "lumoras/LocalServer.h"
#include "services/LeaderboardClient.h"

namespace {
using namespace std::chrono_literals;

class LeaderboardClientTest : public ::testing::Test {
protected:
    TempFolder data;
    // Atomic because the server's handler threads and the test thread both use these two values.
    std::atomic<int> status{200};
    std::atomic<int> posts{0};
    // Outlives the engine, whose finished tasks may still hold a request's connection.
    LocalServer local;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};

    LeaderboardClientTest() {
        local.server.Post(R"(/leaderboard/(\d+)/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++posts;
            res.status = status.load();
            res.set_content(req.body, "application/json");
        });
        // Only the "moves" board has a row, so a client that sent the wrong board name would read
        // back an empty list.
        local.server.Get("/leaderboard/1/7", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("board") == "moves"
                                ? R"({"rows":[{"rank":1,"player":"p","name":"Ada","score":900,"moves":95}]})"
                                : R"({"rows":[]})",
                            "application/json");
        });
    }

    std::string QueuePath() const { return data.Path() + "/" + LeaderboardClient::QueueFileName; }

    // Runs frames until done() or five seconds of wall time.
    bool RunUntil(const std::function<bool()>& done) {
        // The sleep lets the server thread work between frames. A condition that never comes true
        // ends the loop after 5000 rounds and returns false, which fails the caller's assertion
        // instead of hanging.
        for (int i = 0; i < 5000 && !done(); ++i) {
            engine.RunFrame();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
};

TEST_F(LeaderboardClientTest, AWinTheServerDidNotTakeIsSentAgainAfterARestart) {
    const PendingWin win{"/leaderboard/1/7", R"({"player":"p","line":[]})"};
    {
        // With 503 the server answers but does not accept the win, so the client must keep it and
        // still report the server as reachable.
        status = 503;
        LeaderboardClient client(local.Url(), QueuePath());
        client.Submit(win);
        ASSERT_TRUE(RunUntil([&] { return posts.load() == 1; }));
        engine.RunFrame();
        EXPECT_EQ(client.Pending().size(), 1u);
        EXPECT_TRUE(client.Reachable());
    }
    status = 200;
    LeaderboardClient restarted(local.Url(), QueuePath());
    // The first client is gone by now, so this win can only have come from the queue file, read
    // while constructing.
    ASSERT_EQ(restarted.Pending().size(), 1u);
    EXPECT_EQ(restarted.Pending()[0].body, win.body);
    restarted.Flush();
    ASSERT_TRUE(RunUntil([&] { return restarted.Pending().empty(); }));
    // One refused attempt and one accepted: the win was not posted again after it was taken.
    EXPECT_EQ(posts.load(), 2);
    // A third client over the same file finds nothing, which shows that the removal reached the
    // disk and not just memory.
    EXPECT_TRUE(LeaderboardClient(local.Url(), QueuePath()).Pending().empty());
}

TEST_F(LeaderboardClientTest, ARefusedWinIsDroppedAndAnUnreachableServerKeepsIt) {
    // A 400 is a final refusal, unlike the 503 above: sending the same win again would not help,
    // so it leaves the queue.
    status = 400;
    LeaderboardClient client(local.Url(), QueuePath());
    client.Submit({"/leaderboard/1/7", "{}"});
    ASSERT_TRUE(RunUntil([&] { return client.Pending().empty(); }));

    // Shares the queue file with the first client. That client's queue was emptied first, so the
    // single pending win counted below is the one submitted here.
    LeaderboardClient nowhere("http://127.0.0.1:1", QueuePath());
    nowhere.Submit({"/leaderboard/1/7", "{}"});
    ASSERT_TRUE(RunUntil([&] { return !nowhere.Reachable(); }));
    EXPECT_EQ(nowhere.Pending().size(), 1u);
}

TEST_F(LeaderboardClientTest, BoardRowsAreReadBack) {
    LeaderboardClient client(local.Url(), QueuePath());
    bool answered = false;
    std::vector<LeaderboardRow> rows;
    client.Fetch(1, 7, "moves", 10, [&](bool ok, std::vector<LeaderboardRow> got) {
        // Set from ok, so a failed fetch leaves it false and the wait runs out instead of passing
        // with no rows.
        answered = ok;
        rows = std::move(got);
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Ada");
    EXPECT_EQ(rows[0].moves, 95);
}
}  // namespace
