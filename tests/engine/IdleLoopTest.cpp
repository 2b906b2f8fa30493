// The real-time loop runs frames only while something needs them and sleeps
// otherwise, waking for input, animation, timers and changes on the screen;
// game time stays exact across its sleeps.

#include <vector>

#include <gtest/gtest.h>

#include "FakeClockPlatform.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Latch.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
// Names StartRoutine in a public section so that tests can start routines from outside the
// component.
class Host : public Component {
public:
    using Component::StartRoutine;
};

// Each test begins with a camera, a canvas and a host component already in the scene and with the
// loop gone to rest, so the frames a test counts come from what the test itself does.
class IdleLoopTest : public ::testing::Test {
protected:
    IdleLoopTest() {
        SceneObject::Create("camera")->AddComponent<Camera>();
        canvas = SceneObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        host = SceneObject::Create("host", canvas)->AddComponent<Host>();
        platform.StepUntil(engine, 1);  // settles the first frames
    }

    // Declared before engine, which is built on it, so it also outlives the engine when the
    // fixture is torn down.
    FakeClockPlatform platform{{108, 192}};
    Engine engine{platform};
    SceneObject* canvas = nullptr;
    Host* host = nullptr;
};

// The constructor has already run the loop to rest. Stepping a resting loop still runs one frame,
// which finds nothing to do, so the count rises by exactly one.
TEST_F(IdleLoopTest, NothingMovingMeansNoFramesUntilInput) {
    EXPECT_TRUE(platform.stuck);
    EXPECT_EQ(engine.AwakeReason(), nullptr);
    const auto frame = Time::FrameCount();
    EXPECT_EQ(platform.StepUntil(engine, 10), 1);
    EXPECT_EQ(Time::FrameCount(), frame + 1);
}

TEST_F(IdleLoopTest, InputWakesTheLoopForAFewFramesOnly) {
    platform.InjectPointerDown({10, 10});
    // A due time at or before the present means a frame is wanted at once.
    EXPECT_LE(engine.NextFrameDue(), platform.RealSeconds());
    const int frames = platform.StepUntil(engine, 10);
    EXPECT_TRUE(platform.stuck);
    // The lower bound leaves room for the frame that takes the touch in and one after it; the
    // upper bound shows that a single touch does not keep the loop awake.
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 4);
}

TEST_F(IdleLoopTest, InputThatEndsASleepComesAFrameAfterTheSleptTimeWithAnOrdinaryFrameTime) {
    class PressWatcher : public Component {
    public:
        void Update() override {
            deltas.push_back(Time::DeltaTime());
            // Read after the push, so this is the one-based number of the frame that saw the
            // press, and 0 means that none did.
            if (Input::GetMouseButtonDown(0)) pressedIn = deltas.size();
        }
        std::vector<float> deltas;
        size_t pressedIn = 0;
    };
    PressWatcher* watcher = canvas->AddComponent<PressWatcher>();
    platform.StepUntil(engine, 2);
    const size_t before = watcher->deltas.size();
    platform.WaitForFrame(platform.RealSeconds() + 2, 60);  // the player thinks for 2 s, then touches
    platform.InjectPointerDown({10, 10});
    // The first frame closes the sleep and takes its 2 seconds; the second one delivers the touch.
    // Were both in one frame, whatever the press starts would at once be advanced by the whole
    // sleep.
    engine.RunFrame();
    engine.RunFrame();
    ASSERT_EQ(watcher->deltas.size(), before + 2);
    EXPECT_NEAR(watcher->deltas[before], 2, 0.02);  // all the time that passed, without the touch
    EXPECT_EQ(watcher->pressedIn, before + 2);
    EXPECT_LT(watcher->deltas[before + 1], 0.02f);
}

// Half a second in 30 to 36 frames is about 60 frames a second, plus a few for the loop to settle.
// Fewer would mean that it slept during the movement.
TEST_F(IdleLoopTest, ATweenRunsEveryFrameToItsEndThenTheLoopSleeps) {
    SceneObject* box = SceneObject::Create("box", canvas);
    Tween::Move(box, {100, 0, 0}, 0.5f);
    const int frames = platform.StepUntil(engine, 10);
    EXPECT_NEAR(box->GetTransform().Position().x, 100, 1e-3);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 36);
    EXPECT_TRUE(platform.stuck);
}

TEST_F(IdleLoopTest, ARoutineTimerSleepsUntilItIsDueAndGameTimeKeepsUp) {
    // A value no resumed routine would leave, so the check below fails if the wait does not end.
    double resumedAt = -1;
    // The pointer is a parameter because parameters are copied into the coroutine's own frame,
    // while a capture would stay in the lambda object and be lost with it.
    auto wait = [](double* at) -> Routine {
        co_await Seconds(5);
        *at = Time::TimeSinceStart();
    };
    const double start = Time::TimeSinceStart();
    host->StartRoutine(wait(&resumedAt));
    const int frames = platform.StepUntil(engine, 20);
    EXPECT_NEAR(resumedAt - start, 5, 0.02);
    // Five seconds at 60 frames a second would take about 300 frames, so a handful proves that the
    // loop slept through the wait.
    EXPECT_LE(frames, 4);
    EXPECT_GE(platform.sleeps, 1);
}

// Game time stands still while frames sleep. A due time worked out as the present plus the game
// time left would slip by 2 seconds here, and a caller that keeps asking would never reach it.
TEST_F(IdleLoopTest, TheDueTimeOfAGameTimeWaitStaysPutHoweverLateItIsAsked) {
    auto wait = []() -> Routine { co_await Seconds(5); };
    host->StartRoutine(wait());
    const double due = engine.NextFrameDue();
    platform.WaitForFrame(platform.RealSeconds() + 2, 0);  // a page asking again later, frames still asleep
    EXPECT_DOUBLE_EQ(engine.NextFrameDue(), due);
}

TEST_F(IdleLoopTest, RealSecondsAndWakeAtAreMetOnTime) {
    double resumedAt = -1;
    auto wait = [](double* at) -> Routine {
        co_await RealSeconds(2);
        *at = Time::RealTimeSinceStart();
    };
    const double start = platform.RealSeconds();
    host->StartRoutine(wait(&resumedAt));
    platform.StepUntil(engine, 10);
    // The start comes from the platform's clock and the end from Time, so this also checks that
    // both count from the same zero.
    EXPECT_NEAR(resumedAt - start, 2, 0.02);

    // WakeAt takes a moment on the platform's clock, not a delay. With the routine finished
    // nothing earlier is pending, so the due time is exactly the one asked for.
    engine.WakeAt(platform.RealSeconds() + 3);
    EXPECT_NEAR(engine.NextFrameDue() - platform.RealSeconds(), 3, 1e-9);
}

TEST_F(IdleLoopTest, ASomethingAppearingOnTheScreenIsPresentedThenTheLoopSleeps) {
    SceneObject* panel = SceneObject::Create("panel", canvas);
    panel->GetTransform().SetSize({500, 500});
    panel->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    // Read after the panel is built but before a frame has drawn it. Up to four frames may then
    // run, yet just the one that changes the picture is presented.
    const int presented = platform.presented;
    const int frames = platform.StepUntil(engine, 10);
    EXPECT_EQ(platform.presented, presented + 1);
    EXPECT_LE(frames, 4);
    EXPECT_TRUE(platform.stuck);
}

// A boot screen's backdrop over a scene being built beneath it: what changes
// under the backdrop is not on the screen, so no frame is presented for it.
TEST_F(IdleLoopTest, AChangeUnderAnOpaqueFullScreenBackdropPresentsNothing) {
    SceneObject* under = SceneObject::Create("under", canvas);
    under->GetTransform().SetSize({50, 50});
    auto* image = under->AddComponent<Image>();
    SceneObject* backdrop = SceneObject::Create("backdrop", canvas);
    // Far larger than the canvas needs, so that the backdrop covers the whole screen.
    backdrop->GetTransform().SetSize({4000, 6000});
    backdrop->AddComponent<Image>()->SetColor({0.1f, 0.3f, 0.2f, 1});
    // Presents the finished scene before the count is taken, so that building it does not add to
    // the figures below.
    platform.StepUntil(engine, 2);
    const int presented = platform.presented;

    image->SetColor({1, 0, 0, 1});
    platform.StepUntil(engine, 3);
    EXPECT_EQ(platform.presented, presented);

    backdrop->SetActive(false);
    platform.StepUntil(engine, 4);
    // One presentation shows both the backdrop's removal and the colour changed earlier beneath
    // it.
    EXPECT_EQ(platform.presented, presented + 1) << "once the backdrop goes, the change shows";
}

TEST_F(IdleLoopTest, AFrameRequestKeepsFramesComing) {
    class Poller : public Component {
    public:
        void Update() override {
            // Updates 1 to 19 each ask for another frame and the 20th does not, so a final count
            // of exactly 20 shows that requests alone kept the loop going and that each lasts for
            // one frame.
            if (++frames < 20) Engine::Current()->RequestFrame();
        }
        int frames = 0;
    };
    Poller* poller = canvas->AddComponent<Poller>();
    platform.StepUntil(engine, 10);
    EXPECT_EQ(poller->frames, 20);
    EXPECT_TRUE(platform.stuck);
}
}  // namespace

TEST_F(IdleLoopTest, ARoutineAwaitingALatchLetsTheLoopSleepUntilItIsSet) {
    Latch latch;
    bool done = false;
    auto wait = [](Latch* l, bool* d) -> Routine {
        // The latch is set between frames, so the routine goes on in the next frame rather than
        // inside Set.
        co_await l->Wait();
        *d = true;
    };
    host->StartRoutine(wait(&latch, &done));
    EXPECT_LE(platform.StepUntil(engine, 10), 3);
    EXPECT_TRUE(platform.stuck) << "nothing polls an unset latch";
    latch.Set();
    EXPECT_LE(engine.NextFrameDue(), platform.RealSeconds()) << "a set latch asks for the frame that resumes its waiters";
    platform.StepUntil(engine, 20);
    EXPECT_TRUE(done);
}
