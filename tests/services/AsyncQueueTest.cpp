/*
 * Checks the task queue on its own, with the clock handed to each pass, so no real time goes by.
 * Callbacks made by Note write their names into a journal, and PassAt returns what a single pass
 * wrote. A task becomes due at the queue's clock plus its delay, and a pass visits tasks from the
 * newest to the oldest. A task that has finished stays queued until it comes due again, which is
 * why several tests run one more pass before counting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "services/AsyncQueue.h"

// Index: order within a pass, repeats and speed-up, waits, ids and groups, failures

namespace {
// A queue with a journal of which callbacks ran, in order.
class Scheduler : public ::testing::Test {
protected:
    AsyncQueue queue;
    std::vector<std::string> ran;

    std::function<void()> Note(std::string name) {
        // The name is captured by value because the callback runs long after this call has
        // returned.
        return [this, name] { ran.push_back(name); };
    }
    // Runs one pass and returns what ran in it.
    std::vector<std::string> PassAt(double clock) {
        // Clearing first limits the result to this pass; names from earlier passes are lost unless
        // the test kept them.
        ran.clear();
        queue.Pass(clock);
        return ran;
    }
    using Names = std::vector<std::string>;
};

// --- order within a pass -----------------------------------------------------------

TEST_F(Scheduler, TasksDueTogetherRunNewestFirst) {
    queue.Call(Note("a"));
    // Due last of the three, yet it runs in the middle: order follows scheduling, not due time.
    queue.Call(Note("b"), 0.5f);
    queue.Call(Note("c"));
    EXPECT_EQ(PassAt(1), (Names{"c", "b", "a"}));
}

TEST_F(Scheduler, TaskIsHeldUntilItsDueTime) {
    // Delays count from the queue's clock, so this task is due at 11. A pass at exactly 11 already
    // runs it.
    queue.SetRealTime(10);
    queue.Call(Note("late"), 1.0f);
    EXPECT_TRUE(PassAt(10.5).empty());
    EXPECT_EQ(PassAt(11), Names{"late"});
}

TEST_F(Scheduler, TaskScheduledDuringAPassRunsAtTheNextPass) {
    queue.Call([this] {
        ran.push_back("outer");
        // Due at once, but a task added while a pass is running is left for the next one.
        queue.Call(Note("inner"));
    });
    EXPECT_EQ(PassAt(0), Names{"outer"});
    EXPECT_EQ(PassAt(1.0 / 60), Names{"inner"});
}

TEST_F(Scheduler, SingleRunTaskIsDroppedAtThePassAfterItRan) {
    queue.Call(Note("once"));
    EXPECT_EQ(PassAt(0), Names{"once"});
    // The task has run but still counts; the next pass removes it without running it again.
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_TRUE(PassAt(0.1).empty());
    EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(Scheduler, KillingAnOlderTaskDuringAPassNeitherRunsItNorRepeatsTheKiller) {
    queue.Call(Note("victim"), 0, "victim");
    queue.Call([this] {
        ran.push_back("killer");
        // The killer is newer, so it runs first and removes a task the scan has not reached. The
        // scan must neither run the victim nor visit the killer a second time. The killer stays
        // queued for its repeats.
        queue.Kill("victim");
    })->Repeat(5);
    EXPECT_EQ(PassAt(0), Names{"killer"});
    EXPECT_EQ(queue.Count(), 1u);
}

TEST_F(Scheduler, CurrentIsTheTaskBeingRunAndClearedAfterThePass) {
    const AsyncCallback* seen = nullptr;
    auto task = queue.Call([&] { seen = queue.current(); });
    queue.Pass(0);
    EXPECT_EQ(seen, task.get());
    EXPECT_EQ(queue.current(), nullptr);
}

// --- repeats and speed-up -------------------------------------------------------------

TEST_F(Scheduler, RepeatTwiceRunsThreeTimesOneSecondApartThenIsDropped) {
    // The count is of repeats after the first run: with 2, the runs fall at 0, 1 and 2 seconds.
    queue.Call(Note("tick"))->Repeat(2, 1.0f);
    std::vector<double> runs;
    for (int frame = 0; frame <= 300; ++frame) {
        const double clock = frame / 60.0;
        if (!PassAt(clock).empty()) runs.push_back(clock);
        if (queue.Count() == 0) {
            // The finished task is dropped when it comes due once more.
            EXPECT_NEAR(clock, 3.0, 1e-9);
            break;
        }
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0], 0.0, 1e-9);
    EXPECT_NEAR(runs[1], 1.0, 1e-9);
    EXPECT_NEAR(runs[2], 2.0, 1e-9);
}

TEST_F(Scheduler, SpeedUpCatchesUpOneRunPerPassAfterAStall) {
    // With speed-up the next due time is the last due time plus the interval, so missed runs stay
    // owed and are made up one per pass.
    queue.Call(Note("tick"))->Repeat(100, 0.1f).AllowSpeedUp(true);
    EXPECT_EQ(PassAt(0).size(), 1u);
    // A one-second stall: the due times 0.1 .. 1.0 are all behind the clock.
    int catchUpPasses = 0;
    double clock = 1.0;
    // The ten owed runs take passes at 1.000 to 1.009, well before the next due time of 1.1. The
    // limit of 20 ends the loop if the queue keeps running.
    while (PassAt(clock).size() == 1 && catchUpPasses < 20) {
        ++catchUpPasses;
        clock += 0.001;
    }
    EXPECT_EQ(catchUpPasses, 10);
}

TEST_F(Scheduler, WithoutSpeedUpAStallCostsTheMissedRuns) {
    queue.Call(Note("tick"))->Repeat(100, 0.1f);
    PassAt(0);
    EXPECT_EQ(PassAt(1.0).size(), 1u);
    // Without speed-up the next run counts from the clock of the late one: 1.0 + 0.1 = 1.1, so
    // 1.05 is too early.
    EXPECT_TRUE(PassAt(1.05).empty());
}

// --- waits ---------------------------------------------------------------------------

TEST_F(Scheduler, WaitingTaskRunsAtTheFirstPassItsConditionHoldsAndRepeatsWithoutWaiting) {
    bool ready = false;
    int asked = 0;
    queue.Wait([&] { ++asked; return ready; }, Note("go"))->Repeat(1, 1.0f);
    EXPECT_TRUE(PassAt(0).empty());
    EXPECT_TRUE(PassAt(5).empty());
    ready = true;
    EXPECT_EQ(PassAt(6), Names{"go"});
    ready = false;
    EXPECT_EQ(PassAt(7), Names{"go"});
    // Asked at 0, 5 and 6. The repeat at 7 runs without asking, though the condition is false
    // again.
    EXPECT_EQ(asked, 3);
}

// --- ids and groups -------------------------------------------------------------------

TEST_F(Scheduler, SchedulingUnderAPendingIdReplacesThePendingTask) {
    auto first = queue.Call(Note("first"), 1.0f, "save");
    auto second = queue.Call(Note("second"), 2.0f, "save");
    EXPECT_FALSE(first->IsQueued());
    EXPECT_EQ(queue.GetById("save"), second);
    // The first task would have been due at 1, so an empty pass at 1.5 shows that it was really
    // removed.
    EXPECT_TRUE(PassAt(1.5).empty());
    EXPECT_EQ(PassAt(2), Names{"second"});
}

TEST_F(Scheduler, KillRemovesTheTaskAtOnce) {
    queue.Call(Note("a"), 0, "a");
    queue.Kill("a");
    EXPECT_EQ(queue.GetById("a"), nullptr);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_TRUE(PassAt(1).empty());
}

TEST_F(Scheduler, KillGroupRemovesEveryTaskOfTheGroupAndTheirIds) {
    queue.Call(Note("a"), 0, "a")->SetGroup("ads");
    queue.Call(Note("b"))->SetGroup("ads");
    queue.Call(Note("c"))->SetGroup("other");
    queue.KillGroup("ads");
    // This task had an id as well as a group; its id must go too, or a lookup would find a task no
    // longer queued.
    EXPECT_EQ(queue.GetById("a"), nullptr);
    EXPECT_EQ(PassAt(1), Names{"c"});
}

TEST_F(Scheduler, StoppedTaskIsDroppedUnrunAtItsDuePass) {
    auto task = queue.Call(Note("a"), 1.0f, "a");
    // Unlike Kill, Stop only marks the task: it keeps its place and its id until the pass at which
    // it falls due.
    task->Stop();
    EXPECT_EQ(queue.GetById("a"), task) << "stop takes effect at the next due pass";
    EXPECT_TRUE(PassAt(1).empty());
    EXPECT_EQ(queue.GetById("a"), nullptr);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(Scheduler, SetIdMovesTheRegistration) {
    auto task = queue.Call(Note("a"), 0, "old");
    task->SetId("new");
    EXPECT_EQ(queue.GetById("old"), nullptr);
    EXPECT_EQ(queue.GetById("new"), task);
}

TEST_F(Scheduler, TaskThatLostItsIdDoesNotUnregisterTheNewOwnerWhenDropped) {
    auto older = queue.Call(Note("older"), 0, "older");
    auto newer = queue.Call(Note("newer"), 5.0f, "newer");
    newer->SetId("older");  // takes the id over; "older" stays queued without it
    PassAt(0);
    // Dropping a task must release an id only if that task still owns it; otherwise the newer
    // task, not due until 5, could no longer be found.
    PassAt(1);  // drops the finished older task
    EXPECT_FALSE(older->IsQueued());
    EXPECT_EQ(queue.GetById("older"), newer);
}

TEST_F(Scheduler, DelayCountsFromTheDueTimeOrWithAddFromTheClock) {
    queue.SetRealTime(10);
    auto task = queue.Call(Note("a"), 1.0f);
    // The due time of 11 moves to 11 + 2 = 13. With the second argument true, the old due time is
    // ignored: 10 + 2 = 12.
    task->Delay(2.0f);
    EXPECT_DOUBLE_EQ(task->time, 13.0);
    task->Delay(2.0f, true);
    EXPECT_DOUBLE_EQ(task->time, 12.0);
}

// --- failures ----------------------------------------------------------------------------

TEST_F(Scheduler, ThrowingCallbackIsLoggedAndTheScanGoesOn) {
    LogCapture log;
    queue.Call(Note("older"));
    // Scheduled last and so run first; the older task can run only if the scan survives the
    // exception.
    queue.Call([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(PassAt(0), Names{"older"});
    // The text is compared as logged, so its spelling here has to match the queue's message letter
    // for letter.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asycn callback exception: boom"));
    PassAt(0.1);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(Scheduler, ThrowingConditionStopsItsTaskOnly) {
    LogCapture log;
    queue.Call(Note("other"));
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // throw stops the task, so the condition is not tried again.
    queue.Wait([]() -> bool { throw std::runtime_error("bad wait"); }, Note("never"));
    EXPECT_EQ(PassAt(0), Names{"other"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asycn callback exception: bad wait"));
    PassAt(1);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(Scheduler, EmptyIdsAreRefusedWithAWarning) {
    LogCapture log;
    queue.Kill("");
    // An empty id finds nothing and leaves a warning, so callers need not expect an exception.
    EXPECT_EQ(queue.GetById(""), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kill Error - TankId should not be null or empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetById Error - TankId should not be null or empty"));
}
}  // namespace
