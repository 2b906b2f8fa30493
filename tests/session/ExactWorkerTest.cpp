#include "session/ExactWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>

#include "model/GamePlayTool.h"

// The worker tells the frame loop through its hook that an answer waits: the
// hook runs on the worker thread after the answer is stored, so whatever it
// wakes finds the answer there.
namespace {
struct HookLog {
    std::mutex mutex;
    std::condition_variable called;
    int calls = 0;
    bool answerTakenInHook = false;
};

ExactJob QuickJob(int tag) {
    std::vector<int> code(52);
    std::iota(code.begin(), code.end(), 0);
    ExactJob job{GamePlayTool::MakeDeskData(code), {}, {}, tag};
    job.limits.maxNodes = 2000;  // any answer will do, a quick one
    return job;
}
}  // namespace

TEST(ExactWorkerHook, AnnouncesEachAnswerAfterItCanBeTaken) {
    ExactWorker worker;
    HookLog log;
    worker.SetAnswerHook([&] {
        std::optional<ExactResult> answer = worker.Take();
        std::lock_guard lock(log.mutex);
        log.answerTakenInHook = answer && answer->tag == 7;
        ++log.calls;
        log.called.notify_all();
    });
    worker.Submit(QuickJob(7));
    std::unique_lock lock(log.mutex);
    ASSERT_TRUE(log.called.wait_for(lock, std::chrono::seconds(30), [&] { return log.calls > 0; }));
    EXPECT_TRUE(log.answerTakenInHook);
    EXPECT_EQ(log.calls, 1);
}
