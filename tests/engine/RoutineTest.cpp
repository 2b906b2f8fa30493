/*
 * Drives coroutines through a headless engine and checks in which frame each wait ends. A started
 * routine runs straight away to its first unfinished wait; afterwards RunFrame and RunFrames move
 * it on. The coroutines report through pointers to locals of the test, so those locals have to
 * live as long as the routine may still be resumed. Frame counts rest on a step of one sixtieth of
 * a second.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Latch.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace {
class Host : public Component {};

Routine WaitHalfSecond(std::uint64_t* resumedAt) {
    co_await Seconds(0.5);
    *resumedAt = Time::FrameCount();
}

Routine Steps(std::vector<std::string>* log) {
    log->push_back("start");
    co_await NextFrame();
    log->push_back("next");
    co_await EndOfFrame();
    log->push_back("end");
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child");
    co_await NextFrame();
    log->push_back("child done");
}

Routine Parent(std::vector<std::string>* log) {
    co_await Child(log);
    log->push_back("parent resumed");
    co_await Child(log);
    log->push_back("parent done");
}

// Counts before it waits, so starting it adds one tick at once and each frame survived adds
// another. The tick totals below depend on this.
Routine Forever(int* ticks) {
    while (true) {
        ++*ticks;
        co_await NextFrame();
    }
}

Routine Throws() {
    // Waiting first makes the throw happen while the engine resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}
}  // namespace

class RoutineTest : public EngineTest {
protected:
    // Base class members are built before this initializer runs, so the fixture's engine exists
    // when the object is created.
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, HalfSecondAtSixtyFramesPerSecondResumesThirtyFramesLater) {
    engine.RunFrame();
    const std::uint64_t started = Time::FrameCount();
    std::uint64_t resumedAt = 0;
    host->StartRoutine(WaitHalfSecond(&resumedAt));
    engine.RunFrames(29);
    // Zero can stand for "not resumed yet" because the frame count is at least 30 by the time the
    // wait ends: 0.5 s times 60 is 30 frames, and 29 must not be enough.
    EXPECT_EQ(resumedAt, 0u);
    engine.RunFrame();
    EXPECT_EQ(resumedAt, started + 30);
}

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenNextFrameThenEndOfFrame) {
    std::vector<std::string> log;
    host->StartRoutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    engine.RunFrame();
    // One frame serves both waits: NextFrame ends in it, and EndOfFrame ends later in that same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "next", "end"}));
}

TEST_F(RoutineTest, AwaitedChildContinuesItsParentInTheSamePass) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    engine.RunFrame();
    // "child" was logged at the start. In this single frame the first child finishes, the parent
    // goes on, and the second child runs to its own wait; only that wait costs another frame.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent resumed", "child"}));
    engine.RunFrame();
    EXPECT_EQ(log.back(), "parent done");
}

TEST_F(RoutineTest, UntilChecksEachFrameAndDoesNotWaitWhenAlreadyTrue) {
    bool flag = false, done = false;
    // The pointers are parameters because a coroutine copies its parameters into its own frame,
    // while lambda captures stay in the closure object.
    auto waiter = [](bool* f, bool* d) -> Routine {
        co_await Until([f] { return *f; });
        *d = true;
    };
    host->StartRoutine(waiter(&flag, &done));
    engine.RunFrames(3);
    EXPECT_FALSE(done);
    flag = true;
    engine.RunFrame();
    EXPECT_TRUE(done);
    done = false;
    host->StartRoutine(waiter(&flag, &done));
    // No frame has run since the start, so a condition that already holds must not suspend the
    // routine.
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopDeactivateAndDestroyEndTheOwnersRoutines) {
    int ticks = 0;
    RoutineHandle handle = host->StartRoutine(Forever(&ticks));
    EXPECT_TRUE(host->IsRunning(handle));
    host->StopRoutine(handle);
    engine.RunFrame();
    // The single tick comes from the start; stopping before the frame prevents a second.
    EXPECT_EQ(ticks, 1);

    host->StartRoutine(Forever(&ticks));
    host->Object().SetActive(false);
    engine.RunFrame();
    EXPECT_EQ(ticks, 2);
    // Reactivation must not revive the second routine, or the total would pass 4 below.
    host->Object().SetActive(true);

    host->StartRoutine(Forever(&ticks));
    Destroy(&host->Object());
    engine.RunFrames(2);
    // Ticks stood at 2, the start made it 3, and the first frame after Destroy makes it 4. The
    // second frame adds nothing.
    EXPECT_EQ(ticks, 4) << "runs in the frame of the destroy, then ends";
    EXPECT_EQ(engine.Routines().TaskCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    int ticks = 0;
    host->StartRoutine(Forever(&ticks));
    host->SetEnabled(false);
    engine.RunFrames(2);
    // One tick at the start plus two frames gives 3.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnerEndsSafely) {
    int after = 0;
    auto selfStop = [](Host* h, int* a) -> Routine {
        co_await NextFrame();
        // This stops the routine whose body is running, so its coroutine frame has to stay alive
        // until control reaches the next co_await. It is never resumed from there.
        h->StopAllRoutines();
        co_await NextFrame();
        ++*a;
    };
    host->StartRoutine(selfStop(host, &after));
    engine.RunFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.Routines().TaskCount(), 0u);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutine) {
    LogCapture capture;
    host->StartRoutine(Throws());
    engine.RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(engine.Routines().TaskCount(), 0u);
}

TEST_F(RoutineTest, AwaitingATweenResumesWhenItEnds) {
    SceneObject* card = SceneObject::Create("card");
    bool done = false;
    auto mover = [](SceneObject* c, bool* d) -> Routine {
        co_await ForTween(Tween::MoveLocal(c, {10, 0, 0}, 0.1f));
        *d = true;
    };
    host->StartRoutine(mover(card, &done));
    // A tween of 0.1 s spans six frames: five are too few, and the seven reached below leave one
    // to spare.
    engine.RunFrames(5);
    EXPECT_FALSE(done);
    engine.RunFrames(2);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 10);
}

TEST_F(RoutineTest, RealSecondsFollowTheRealClock) {
    bool done = false;
    auto waiter = [](bool* d) -> Routine {
        co_await RealSeconds(0.1);
        *d = true;
    };
    host->StartRoutine(waiter(&done));
    // Five frames make about 0.083 s, short of 0.1 s; the sixth reaches it.
    engine.RunFrames(5);
    EXPECT_FALSE(done);
    engine.RunFrame();
    EXPECT_TRUE(done);
}

namespace {
Routine NoteFrames(std::vector<std::uint64_t>* frames) {
    frames->push_back(Time::FrameCount());
    co_await NextFrame();
    frames->push_back(Time::FrameCount());
}

// Starts a routine from its Update, as game components do.
class StartsInUpdate : public Component {
public:
    std::vector<std::uint64_t>* frames = nullptr;
    bool started = false;
    void Update() override {
        if (started) return;
        // Set before StartRoutine, since the routine's first part runs inside that call.
        started = true;
        StartRoutine(NoteFrames(frames));
    }
};
}  // namespace

TEST_F(RoutineTest, NextFrameAwaitedDuringAnUpdateResumesInTheFollowingFrame) {
    std::vector<std::uint64_t> frames;
    auto* starter = SceneObject::Create("starter")->AddComponent<StartsInUpdate>();
    // Must be set before the first frame, because Update hands this pointer to the routine, which
    // writes through it at once.
    starter->frames = &frames;
    engine.RunFrames(3);
    ASSERT_EQ(frames.size(), 2u);
    // A wait begun inside a frame must not be ended by anything still to come in that frame.
    EXPECT_EQ(frames[1], frames[0] + 1);
}

namespace {
// Two routines handing over to each other through latches, as the boot
// controller and the game session do; each notes the frame it got to.
Routine Leader(Latch* ready, Latch* go, std::vector<std::string>* log) {
    co_await ready->Wait();
    log->push_back("leader " + std::to_string(Time::FrameCount()));
    go->Set();
}

Routine Follower(Latch* ready, Latch* go, std::vector<std::string>* log) {
    // Delays the Set until a routine pass is under way. From there the chain is: ready set, leader
    // logs and sets go, follower logs, all in one frame.
    co_await NextFrame();
    ready->Set();
    co_await go->Wait();
    log->push_back("follower " + std::to_string(Time::FrameCount()));
}
}  // namespace

TEST_F(RoutineTest, ALatchReleasesItsWaitersInThePassItIsSetInWhoeverWaitsFirst) {
    engine.RunFrame();
    for (bool leaderFirst : {true, false}) {
        // Fresh latches for each order. Both routines finish within the turn's one frame, so no
        // pointer to these locals is used after the turn.
        Latch ready, go;
        std::vector<std::string> log;
        if (leaderFirst) host->StartRoutine(Leader(&ready, &go, &log));
        host->StartRoutine(Follower(&ready, &go, &log));
        if (!leaderFirst) host->StartRoutine(Leader(&ready, &go, &log));
        EXPECT_TRUE(log.empty());
        engine.RunFrame();
        EXPECT_EQ(log, (std::vector<std::string>{"leader " + std::to_string(Time::FrameCount()),
                                                 "follower " + std::to_string(Time::FrameCount())}))
            << (leaderFirst ? "the waiter parked first" : "the waiter parked after the one that sets");
    }
}

TEST_F(RoutineTest, ALatchSetBeforeTheWaitOrOutsideARoutineEndsItWithoutAFrameMore) {
    Latch latch;
    bool done = false;
    auto waiter = [](Latch* l, bool* d) -> Routine {
        co_await l->Wait();
        *d = true;
    };
    host->StartRoutine(waiter(&latch, &done));
    engine.RunFrames(3);
    EXPECT_FALSE(done);
    EXPECT_FALSE(latch);
    latch.Set();  // between frames, as an update or an input handler would
    EXPECT_FALSE(done) << "waiters resume in the frame loop's routine pass";
    engine.RunFrame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(latch.IsSet());

    done = false;
    host->StartRoutine(waiter(&latch, &done));
    EXPECT_TRUE(done) << "an already set latch does not wait";
}

TEST_F(RoutineTest, AWaiterOutlivesItsLatch) {
    auto latch = std::make_unique<Latch>();
    bool done = false;
    auto waiter = [](Latch* l, bool* d) -> Routine {
        co_await l->Wait();
        *d = true;
    };
    host->StartRoutine(waiter(latch.get(), &done));
    // The parked routine still holds the raw pointer. Running frames must neither read the freed
    // latch nor treat its destruction as a release.
    latch.reset();
    engine.RunFrames(2);
    EXPECT_FALSE(done);
}
