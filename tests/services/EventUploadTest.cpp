// The event upload queue against an in-process server on 127.0.0.1 that
// stores each batch id once: every event arrives exactly once across restarts
// and a server that is down, slow or failing.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFile.h"
#include "engine/headless/HeadlessPlatform.h"
#include "lumoras/LocalServer.h"
#include "services/EventUploadQueue.h"
#include "services/LocalEventLog.h"

namespace {
using namespace std::chrono_literals;

// The server's side: batches stored once by id, in the order they came.
struct Stored {
    // The handler runs on the server's own threads while the test body changes the mode and reads
    // the results, so both sides take this lock.
    std::mutex lock;
    std::set<std::string> ids;
    std::vector<std::string> events;
    // Holds one entry per attempt, failed ones included, because the handler adds to it before it
    // looks at the mode. Comparing it with ids shows whether a resend kept its id.
    std::vector<std::string> idsSeen;
    std::string mode = "ok";  // "ok", "fail", "slow", "garbage"
};

class EventUploadTest : public ::testing::Test {
protected:
    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    LocalServer local;
    Stored stored;
    std::shared_ptr<LocalEventLog> log = std::make_shared<LocalEventLog>(data.Path() + "/events.log");
    EventUploadQueue* queue = nullptr;

    EventUploadTest() {
        local.server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(stored.lock);
            Json batch = Json::parse(req.body);
            stored.idsSeen.push_back(batch["batch"]);
            if (stored.mode == "fail") {
                res.status = 500;
                return;
            }
            // 400 ms outlasts the 0.2 second request limit set in Launch, so the sender gives up
            // on a batch that the server goes on to store. The lock stays held during the sleep,
            // so Received and Mode wait until the batch is in.
            if (stored.mode == "slow") std::this_thread::sleep_for(400ms);
            // insert reports true only for an id not seen before, so a resent batch adds no events
            // a second time.
            if (stored.ids.insert(batch["batch"].get<std::string>()).second)
                for (const auto& event : batch["events"]) stored.events.push_back(event["event"]);
            res.set_content(stored.mode == "garbage" ? "\x01\x02not json" : R"({"stored":true})", "application/json");
        });
    }

    void Mode(const std::string& mode) {
        std::lock_guard guard(stored.lock);
        stored.mode = mode;
    }
    // Starts the queue as the app does, for url (the local server's by default).
    void Launch(std::string url = "") {
        // A second Launch makes a new component over the same log and folder, so whatever it knows
        // of earlier events comes from disk.
        queue = SceneObject::Create("Upload")->AddComponent<EventUploadQueue>();
        EventUploadQueue::Setup setup;
        setup.logPath = log->Path();
        setup.folder = data.Path();
        setup.url = url.empty() ? local.Url("/events") : url;
        // Three appends fill a batch. With 60 seconds between timed sends, a leftover event stays
        // unsent until a test calls Quit or Seal.
        setup.batchSize = 3;
        setup.sendSeconds = 60;
        setup.retrySeconds = 0.2;
        setup.requestLimitSeconds = 0.2;
        queue->Configure(setup);
        // The callback holds a plain pointer to this component, which is why Quit clears
        // OnAppended before it destroys the object.
        EventUploadQueue* target = queue;
        log->OnAppended = [target] { target->Appended(); };
    }
    void Quit() {
        queue->OnApplicationQuit();
        log->OnAppended = nullptr;
        Destroy(&queue->Object());
        engine.RunFrame();
    }
    void Append(const std::string& name) { log->Append("analytics", name, {{"n", name}}); }
    // Runs frames until the outbox is empty and nothing is in flight, for at most three seconds.
    bool Drain() {
        for (int i = 0; i < 3000; ++i) {
            engine.RunFrame();
            // The sleep gives the server thread real time to answer, which running frames alone
            // would not.
            if (queue->Outbox().empty() && !queue->Sending()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    std::vector<std::string> Received() {
        std::lock_guard guard(stored.lock);
        return stored.events;
    }
};

TEST_F(EventUploadTest, EveryEventArrivesOnceInBatchesAndAtQuit) {
    Launch();
    for (const char* name : {"a", "b", "c", "d"}) Append(name);  // a full batch of three, one left
    // Drain succeeds although "d" is still unsent: the outbox holds only batches already cut, and
    // "d" alone does not fill one. Quitting and launching again is what delivers it.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Received(), (std::vector<std::string>{"a", "b", "c"}));
    Quit();
    Launch();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Received(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(EventUploadTest, ABatchThatFailsStaysQueuedAndIsSentLaterWithItsId) {
    const struct {
        const char* mode;
        std::string url;
    } cases[] = {
        {"down", "http://127.0.0.1:1/events"},
        {"fail", ""},
        {"slow", ""},
    };
    for (const auto& c : cases) {
        // Without a fresh folder, the log and outbox of the case before would add their events to
        // this one.
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        {
            std::lock_guard guard(stored.lock);
            stored.ids.clear();
            stored.events.clear();
            stored.idsSeen.clear();
        }
        Mode(c.mode);
        Launch(c.url);
        for (const char* name : {"a", "b", "c"}) Append(name);
        for (int i = 0; i < 100; ++i) {
            engine.RunFrame();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_EQ(queue->Outbox().size(), 1u) << c.mode;
        // The server is still in its failing mode during the quit, so the batch has to survive on
        // disk. Only then does the server recover, and the new queue must find the batch there.
        Quit();
        Mode("ok");
        Launch();
        ASSERT_TRUE(Drain()) << c.mode;
        Quit();
        EXPECT_EQ(Received(), (std::vector<std::string>{"a", "b", "c"})) << c.mode;
        // Taken only after Received has returned: that method locks the same mutex, which is not
        // recursive, so holding it earlier would deadlock.
        std::lock_guard guard(stored.lock);
        EXPECT_EQ(stored.ids.size(), 1u) << c.mode << ": one batch stored";
        // The set folds repeated attempts together. In the "slow" case the first attempt was
        // already stored, so a new id on the resend would store a, b and c twice.
        EXPECT_EQ(std::set<std::string>(stored.idsSeen.begin(), stored.idsSeen.end()).size(), 1u)
            << c.mode << ": every attempt under the same id";
    }
}

TEST_F(EventUploadTest, AnAnswerThatIsNotJsonStillCountsAsStored) {
    Mode("garbage");
    Launch();
    for (const char* name : {"a", "b", "c"}) Append(name);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(queue->batchesSent, 1);
}

TEST_F(EventUploadTest, ACutInterruptedBeforeItsMarkMovedIsNotCutAgain) {
    Launch("http://127.0.0.1:1/events");
    for (const char* name : {"a", "b"}) Append(name);
    // Cuts a batch of two, short of the usual three, which the unreachable address then keeps in
    // the outbox.
    queue->Seal();
    Quit();
    // The mark as it was before the cut: the outbox alone knows the batch ends there.
    ASSERT_TRUE(WriteTextFileAtomically(data.Path() + "/" + EventUploadQueue::StateFileName,
                                        R"({"version":1,"sealed":0})" "\n"));
    // The state file now claims nothing was cut, while the outbox holds a and b. A queue that
    // trusted the file alone would cut them again, and the server would receive a and b twice.
    Launch();
    Append("c");
    queue->Seal();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Received(), (std::vector<std::string>{"a", "b", "c"}));
}
}  // namespace
