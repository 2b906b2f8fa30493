/*
 * Runs the static scheduler on an engine's frame loop. Its first use finds or creates one host
 * object, and each frame in which that host is active makes a pass over its queue. Most tests step
 * frames on the headless platform and note the frame numbers at which callbacks ran; the last uses
 * a fake clock to check that the loop sleeps while nothing is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/FakeClockPlatform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "services/Async.h"

// Index: the host, passes on the frame loop, not playing

namespace {
class AsyncOnFrames : public ::testing::Test {
protected:
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    // Frame numbers, not times, so a test can say exactly which frame made the call.
    std::vector<std::uint64_t> ranAt;

    std::function<void()> NoteFrame() {
        return [this] { ranAt.push_back(Time::FrameCount()); };
    }
};

// --- the host --------------------------------------------------------------------------

TEST_F(AsyncOnFrames, FirstUseCreatesOneHostThatSurvivesSceneLoads) {
    SceneManager::Register("Next", [](Scene&) {});
    Async* api = Async::Api();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->Object().Name(), "~vantis");
    SceneManager::LoadScene("Next");
    engine.RunFrames(2);
    EXPECT_EQ(Async::Api(), api);
    EXPECT_EQ(FindObjectsOfType<Async>().size(), 1u);
}

TEST_F(AsyncOnFrames, ALaterSchedulerRemovesItself) {
    Async* api = Async::Api();
    SceneObject::Create("Other")->AddComponent<Async>();
    // The extra component may exist until a frame has run; then only the first one is left.
    engine.RunFrame();
    EXPECT_EQ(FindObjectsOfType<Async>().size(), 1u);
    EXPECT_EQ(Async::Api(), api);
}

TEST_F(AsyncOnFrames, ExistingHostObjectGetsItsSchedulerAdded) {
    SceneObject* host = SceneObject::Create("~vantis");
    // The host is looked up by name, so an object already bearing it is given the component
    // instead of a second host being made.
    EXPECT_EQ(&Async::Api()->Object(), host);
}

// --- passes on the frame loop -------------------------------------------------------------

TEST_F(AsyncOnFrames, CallRunsAtTheNextFramesPass) {
    engine.RunFrames(3);
    Async::Call(NoteFrame());
    EXPECT_TRUE(ranAt.empty());
    engine.RunFrames(3);
    // Three frames had run before the call, so the next pass is in frame 4. The two frames after
    // it add nothing.
    EXPECT_EQ(ranAt, std::vector<std::uint64_t>{4});
}

TEST_F(AsyncOnFrames, CurrentIsTheRunningTask) {
    const AsyncCallback* seen = nullptr;
    auto task = Async::Call([&] { seen = Async::current(); });
    engine.RunFrame();
    EXPECT_EQ(seen, task.get());
    EXPECT_EQ(Async::current(), nullptr);
}

TEST_F(AsyncOnFrames, RepeatsFollowTheRealClock) {
    Async::Call(NoteFrame(), 0, {}, true)->Repeat(2, 1.0f);
    // Runs come about 60 frames apart, and the finished task is dropped some 60 frames after the
    // third. That is roughly 180 frames, so 200 leave room for the empty queue checked below.
    engine.RunFrames(200);
    ASSERT_EQ(ranAt.size(), 3u);
    EXPECT_NEAR(double(ranAt[1] - ranAt[0]), 60.0, 1.0);
    EXPECT_NEAR(double(ranAt[2] - ranAt[1]), 60.0, 1.0);
    EXPECT_EQ(Async::Api()->Queue().Count(), 0u);
}

TEST_F(AsyncOnFrames, PassesResumeWhenTheHostIsActivatedAgain) {
    Async* api = Async::Api();
    api->Object().SetActive(false);
    // An inactive host still accepts tasks; they wait until it is active and passes resume.
    Async::Call(NoteFrame());
    engine.RunFrames(2);
    EXPECT_TRUE(ranAt.empty());
    api->Object().SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(ranAt.size(), 1u);
}

// --- not playing ----------------------------------------------------------------------------

TEST_F(AsyncOnFrames, NothingIsScheduledOnceTheAppQuits) {
    // Creates the host while the app still runs, so there is a queue to inspect after quitting.
    Async::Api();
    Application::Quit();
    // Call returns null after quitting, so a result used for chaining needs a check wherever the
    // app may have quit.
    EXPECT_EQ(Async::Call(NoteFrame()), nullptr);
    EXPECT_EQ(Async::Api()->Queue().Count(), 0u);
}
}  // namespace

// --- the loop sleeps between due tasks --------------------------------------------------

namespace {
TEST(AsyncWhileIdle, TheLoopSleepsUntilACallIsDueAndRunsItOnTime) {
    FakeClockPlatform platform{{1080, 1920}};
    Engine engine{platform};
    std::vector<double> ranAt;
    // Lets the first second pass, so that start-up frames are not counted below.
    platform.StepUntil(engine, 1);
    const double start = platform.RealSeconds();
    // Due 4 seconds after the start and again 10 seconds later, both well inside the 30 seconds
    // stepped.
    Async::Call([&] { ranAt.push_back(Time::RealTimeSinceStart()); }, 4.0f)->Repeat(1, 10.0f);
    const int frames = platform.StepUntil(engine, 30);
    ASSERT_EQ(ranAt.size(), 2u);
    EXPECT_NEAR(ranAt[0] - start, 4, 0.05);
    EXPECT_NEAR(ranAt[1] - ranAt[0], 10, 0.05);
    // A loop awake at 60 frames a second would need over 1700 frames for this stretch; a dozen
    // leaves room only for wake-ups around due times.
    EXPECT_LE(frames, 12);
    EXPECT_TRUE(platform.stuck);
}
}  // namespace
