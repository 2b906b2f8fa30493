// Process status rules, dependencies and cycles, groups and load records.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/LogCapture.h"
#include "lumoras/LM_Group.h"
#include "lumoras/LM_Log.h"

namespace {

// A process driven by hand, standing in for a request: it has a result key
// and its own weight.
class Job : public LM_Process {
public:
    explicit Job(std::string key) : key_(std::move(key)) {}
    std::optional<std::string> ResultKey() const override { return key_; }
    // The start trigger has to come first, because TriggerOnStart is refused once the status is
    // Download. With a total of 100, the figures later passed to Advance read as percentages.
    void Begin() {
        TriggerOnStart();
        _wSelfTotal = _wTotal = 100;
        set_status(LM_ProcessStatus::Download);
    }
    // Sets the loaded weight outright rather than adding to it: Advance(25) followed by
    // Advance(100) leaves 100, not 125.
    void Advance(int loaded) {
        _wSelfLoaded = _wLoaded = loaded;
        TriggerOnProgress(false, 0);
    }
    // Fills the loaded weight before completing, so a finished job shows 100 of 100 and adds full
    // weight to a group's sums.
    void Finish(LM_Object value) {
        Advance(100);
        TriggerOnComplete(value);
    }

private:
    std::string key_;
};

std::shared_ptr<Job> MakeJob(const std::string& key) { return std::make_shared<Job>(key); }

// Each test leaves no group open behind it.
class Groups : public ::testing::Test {
protected:
    // The open groups are shared static state, and EndGroup closes one group at a time, so the
    // loop runs until none is current. A test that fails halfway thus cannot pull the next test's
    // jobs into its group.
    void TearDown() override {
        while (LM_Group::Current()) LM_Group::EndGroup();
    }
};

}  // namespace

TEST(LM_Process, CompletingTwiceCallsCallbacksOnceAndWarnsTheSecondTime) {
    auto job = MakeJob("a");
    int completions = 0;
    job->_onComplete.Add([&](const LM_Object&) { ++completions; });
    job->Begin();
    job->Finish(std::string("first"));

    // The capture starts after the first completion, so the warning found below can come only from
    // the second call.
    LogCapture capture;
    job->TriggerOnComplete(std::string("second"));
    EXPECT_EQ(completions, 1);
    // The refused call must not replace the stored result either, since listeners have already
    // been given "first".
    EXPECT_EQ(std::any_cast<std::string>(job->loadedData), "first");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "TriggerOnComplete() - Something wrong ! Invalid status <Complete>"));
}

TEST(LM_Process, TriggersOutsideTheirStatusesAreRefusedWithWarnings) {
    auto job = MakeJob("a");
    LogCapture capture;
    // An Idle process takes no error: its status and its error text both stay as they were, and
    // the refused text "too early" appears only in the warning.
    job->TriggerOnError("too early");
    EXPECT_EQ(job->status(), LM_ProcessStatus::Idle);
    EXPECT_TRUE(job->error.empty());
    EXPECT_TRUE(capture.Contains("TriggerOnError() - Something wrong ! Invalid status <Idle> : too early"));

    // Begin leaves the job in Download, so the second start is refused and must not move the
    // status back.
    job->Begin();
    job->TriggerOnStart();
    EXPECT_TRUE(capture.Contains("TriggerOnStart() - Something wrong ! Invalid status <Download>"));
    EXPECT_EQ(job->status(), LM_ProcessStatus::Download);

    // Download does accept an error. A failed process counts as done as well, which is what
    // waiting code relies on.
    job->TriggerOnError("broken");
    EXPECT_TRUE(job->isError() && job->isDone());
    EXPECT_EQ(job->error, "broken");
    // An error is final: completing afterwards is refused, so the status stays at error.
    job->TriggerOnComplete(1);
    EXPECT_TRUE(job->isError());
}

TEST(LM_Process, ProgressIsLoadedOverTotalAndZeroWithoutTotal) {
    auto job = MakeJob("a");
    // No weight is set before Begin, so this covers a total of zero, where a plain division would
    // not give 0.
    EXPECT_EQ(job->progress(), 0.0f);
    std::vector<float> reported;
    job->_onProgress.Add([&](float f) { reported.push_back(f); });
    job->Begin();
    // 25 of 100 gives 0.25, which a float holds exactly, so the reported list can be compared
    // without a tolerance.
    job->Advance(25);
    EXPECT_FLOAT_EQ(job->progress(), 0.25f);
    EXPECT_EQ(reported, std::vector<float>{0.25f});
}

TEST(LM_Process, SameCallbackHandleRegisteredTwiceRunsOnce) {
    auto job = MakeJob("a");
    int calls = 0;
    // The handle is what identifies a callback. Adding the same one again is ignored, whereas two
    // separate lambdas would have nothing in common to compare.
    auto handle = LM_Event<>::Make([&] { ++calls; });
    job->_onStart.Add(handle);
    job->_onStart.Add(handle);
    // An empty handle may be added too, and Begin must get past it without trying to call it.
    job->_onStart.Add(LM_Event<>::Handle());
    job->Begin();
    EXPECT_EQ(calls, 1);
}

TEST(LM_Process, CycleIsRefusedAndUnrelatedLinkStillWorks) {
    auto a = MakeJob("a"), b = MakeJob("b"), c = MakeJob("c"), d = MakeJob("d");
    a->AddDependency(b, true);
    b->AddDependency(c, true);
    {
        LogCapture capture;
        // With a depending on b and b on c, this link would close the ring a, b, c, a, and each
        // would wait for the next without end.
        c->AddDependency(a, true);
        EXPECT_TRUE(capture.Contains("Circular dependency found between LQ_Processes"));
    }
    // A refusal must leave neither half of the link: c gets no child and a gets no parent.
    EXPECT_FALSE(c->HasChild(a.get()));
    EXPECT_EQ(a->ParentCount(), 0u);

    // A new capture starts empty, so the check for no lines covers just the link to d.
    LogCapture capture;
    c->AddDependency(d, false);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(c->HasChild(d.get()));
    EXPECT_FALSE(c->IsImportant(d.get()));
}

TEST(LM_Process, SelfAndDuplicateLinksAreRefused) {
    auto a = MakeJob("a"), b = MakeJob("b");
    LogCapture capture;
    a->AddDependency(a, true);
    EXPECT_TRUE(capture.Contains("Something wrong ! Can not add self as dependency"));
    // The first link counts. Adding b again is refused even though the importance differs, and the
    // reverse link from b to a would be a cycle. With the self link that makes three log lines,
    // one for each refusal.
    a->AddDependency(b, true);
    a->AddDependency(b, false);
    b->AddDependency(a, false);
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains("Already added \n"));
    EXPECT_EQ(a->ChildCount(), 1u);
    EXPECT_EQ(b->ChildCount(), 0u);
}

TEST(LM_Process, DestroyedParentUnlinksItselfFromItsChildren) {
    auto child = MakeJob("c");
    {
        // This pointer is the parent's owner, so the parent goes at the end of the block. If the
        // child kept its parent alive, the count below would stay at 1.
        auto parent = MakeJob("p");
        parent->AddDependency(child, true);
        EXPECT_EQ(child->ParentCount(), 1u);
    }
    EXPECT_EQ(child->ParentCount(), 0u);
    // Running the child to its end checks that it no longer tries to tell the parent that is gone.
    child->Begin();
    child->Finish(1);
    EXPECT_TRUE(child->isComplete());
}

TEST(LM_Process, ToStringNamesStatusWeightsLinksAndResult) {
    auto a = MakeJob("a");
    // This dependency is never started, and still the job completes below, because a Job is driven
    // by hand and does not wait for its children.
    a->AddDependency(MakeJob("b"), true);
    a->Begin();
    a->Finish(std::string("text"));
    EXPECT_EQ(a->ToString(),
              "[LM_Process id=UnknownID status=Complete wLoaded=100 wTotal=100 listeners=[0] dependencies=[1] "
              "errorMessage= loadedData=text");
}

TEST_F(Groups, GroupCompletesWhenAllRequestsAreCompleteWithTheirResults) {
    auto group = LM_Group::BeginGroup("g");
    auto a = MakeJob("a"), b = MakeJob("b");
    LM_Group::Add(a);
    LM_Group::Add(b);
    // Puts a value that is already loaded into the group's results under its key. It brings no
    // weight: the totals below are 100 for a plus 100 for b, which makes 200.
    LM_Group::AddLoaded("extra", 7);
    LM_Group::EndGroup("g");

    // The first request to start is enough to move the group to Dependency, even while b is Idle.
    a->Begin();
    EXPECT_EQ(group->status(), LM_ProcessStatus::Dependency);
    a->Finish(std::string("A"));
    EXPECT_FALSE(group->isDone()) << "b has not even started";
    b->Begin();
    b->Advance(50);
    b->Finish(std::string("B"));

    ASSERT_TRUE(group->isComplete());
    EXPECT_EQ(std::any_cast<std::string>(group->loadedDict.at("a")), "A");
    EXPECT_EQ(std::any_cast<std::string>(group->loadedDict.at("b")), "B");
    EXPECT_EQ(std::any_cast<int>(group->loadedDict.at("extra")), 7);
    EXPECT_EQ(group->wLoaded(), 200);
    EXPECT_EQ(group->wTotal(), 200);
}

TEST_F(Groups, FailedImportantRequestFailsTheGroup) {
    auto group = LM_Group::BeginGroup("g");
    auto a = MakeJob("a"), b = MakeJob("b");
    LM_Group::Add(a);
    LM_Group::Add(b);
    LM_Group::EndGroup();
    int errors = 0;
    group->_onError.Add([&](const std::string&) { ++errors; });
    a->Begin();
    b->Begin();
    // The failure reaches the group at once, while b is still in Download.
    a->TriggerOnError("gone");
    EXPECT_TRUE(group->isError());
    EXPECT_EQ(errors, 1);
    EXPECT_NE(group->error.find("OnDependencyStatus() - Failed to load important asset \n"), std::string::npos);
    // A late success from the other request must not turn the failed group into a complete one.
    b->Finish(1);
    EXPECT_TRUE(group->isError());
}

TEST_F(Groups, NestedGroupIsAnUnimportantDependencyWhoseFailureDoesNotStopTheOuter) {
    auto outer = LM_Group::BeginGroup("outer");
    auto a = MakeJob("a");
    LM_Group::Add(a);
    // Opening a group while another is open links the new one to the outer group, so no Add call
    // is needed for it.
    auto inner = LM_Group::BeginGroup("inner");
    auto b = MakeJob("b");
    LM_Group::Add(b);
    LM_Group::EndGroup("inner");
    LM_Group::EndGroup("outer");
    EXPECT_TRUE(outer->HasChild(inner.get()));
    EXPECT_FALSE(outer->IsImportant(inner.get()));

    a->Begin();
    b->Begin();
    b->Advance(30);
    b->TriggerOnError("lost");
    EXPECT_TRUE(inner->isError());
    // Now a is complete and the inner group is done, though failed. As that link is unimportant,
    // the outer group completes without a result for b.
    a->Finish(std::string("A"));
    ASSERT_TRUE(outer->isComplete());
    EXPECT_EQ(outer->loadedDict.count("a"), 1u);
    EXPECT_EQ(outer->loadedDict.count("b"), 0u);
}

TEST_F(Groups, EndGroupWithWrongNameStillClosesTheInnermost) {
    auto outer = LM_Group::BeginGroup("outer");
    auto inner = LM_Group::BeginGroup("inner");
    LogCapture capture;
    // The name serves only as a check. The mismatch is logged, but the inner group is closed all
    // the same, so outer becomes current again.
    LM_Group::EndGroup("outer");
    EXPECT_TRUE(
        capture.Contains("Begin/End Group not matched !\n Expecting to End group with name <outer> but the "
                         "last opened group was <inner>"));
    EXPECT_EQ(LM_Group::Current(), outer);
    LM_Group::EndGroup();
    EXPECT_EQ(LM_Group::Current(), nullptr);
    LM_Group::EndGroup();  // nothing open: nothing happens

    // Closing a group does not remove its name: inner can still be looked up after its end.
    EXPECT_EQ(LM_Group::GetGroup("inner"), inner);
    EXPECT_EQ(LM_Group::GetGroup("none"), nullptr);
}

TEST_F(Groups, RequestsMadeWithNoGroupOpenJoinNothing) {
    auto a = MakeJob("a");
    LM_Group::Add(a);
    LM_Group::AddLoaded("x", 1);
    EXPECT_EQ(a->ParentCount(), 0u);
}

namespace {
class Waiter : public Component {
public:
    Routine WaitFor(std::shared_ptr<LM_Process> process) {
        co_await process->Wait();
        // Stays 0 while the routine waits, so the frame number also tells whether it has resumed.
        resumedAtFrame = Time::FrameCount();
    }
    std::uint64_t resumedAtFrame = 0;
};
class ProcessFrames : public EngineTest {};
}  // namespace

TEST_F(ProcessFrames, WaitingOnAProcessEndsOnceItIsDone) {
    auto job = MakeJob("a");
    auto* waiter = SceneObject::Create("w")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->WaitFor(job));
    engine.RunFrames(3);
    EXPECT_EQ(waiter->resumedAtFrame, 0u);
    job->Begin();
    job->TriggerOnError("x");
    // Three frames passed while the job was idle, so the wait ends in frame 4. An error ends it
    // just as a completion would.
    engine.RunFrame();
    EXPECT_EQ(waiter->resumedAtFrame, 4u);
}

TEST(LM_Log, RecordsJoinTheSharedListAndPrintTheirFields) {
    // The list is static and may hold records from earlier tests, which would spoil the size check
    // of 1.
    LM_Log::Clear();
    auto log = LM_Log::Create("bg/bg1", "Game.Texture", 1.5f);
    EXPECT_TRUE(LM_Log::needSort);
    ASSERT_EQ(LM_Log::logs.size(), 1u);
    // Only the part after the dot is kept: "Game.Texture" becomes "Texture".
    EXPECT_EQ(log->typeT, "Texture");
    EXPECT_EQ(log->updater, -1);
    EXPECT_EQ(log->status, LM_LogStatus::QUEUE);
    log->url = "http://x/bg/bg1";
    log->loader = "Web";
    log->location = LM_LogLocation::Web;
    EXPECT_EQ(log->ToString(),
              "[updater=-1 id=bg/bg1] status=QUEUE typeT=Texture\nhttp://x/bg/bg1\ncreateTime=1.5 startTime=0 "
              "finishTime=0 \n\npriority=0 hash= loader=Web location=Web");
    LM_Log::Clear();
    EXPECT_TRUE(LM_Log::logs.empty());
}

TEST_F(ProcessFrames, GroupReportsProgressAtMostEveryTenthOfASecond) {
    auto group = LM_Group::BeginGroup("g");
    auto job = MakeJob("a");
    LM_Group::Add(job);
    LM_Group::EndGroup();
    job->Begin();
    int reports = 0;
    group->_onProgress.Add([&](float) { ++reports; });
    for (int frame = 1; frame <= 30; ++frame) {  // half a second at 60 frames per second
        engine.RunFrame();
        // The value changes in every frame, so without the limit there would be 30 reports.
        job->Advance(frame);
    }
    // Half a second at one report per tenth gives about 5. One either way allows for where the
    // frame times fall.
    EXPECT_GE(reports, 4);
    EXPECT_LE(reports, 6);
}
