/*
 * Starts tweens on scene objects, steps the engine by frames and checks values and callbacks at
 * chosen moments. At sixty frames per second a duration times 60 gives the frame in which a tween
 * ends. Handles are kept where a test must end a tween early or ask whether it still runs.
 */
#include "engine/core/Tween.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

class TweenTest : public EngineTest {
protected:
    SceneObject* card = SceneObject::Create("card");
};

TEST_F(TweenTest, CompletionCallbackFiresOnceAtTheEnd) {
    int calls = 0;
    TweenHandle tween = Tween::Move(card, {3, 4, 0}, 0.25f).OnComplete([&] { ++calls; });
    // 0.25 s is 15 frames, so after 14 the tween is one frame short of its end.
    engine.RunFrames(14);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tween.IsActive());
    engine.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsActive());
    // Completing a finished tween must do nothing, or the callback would fire a second time.
    tween.Complete();
    engine.RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(card->GetTransform().Position().x, 3);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenFirstRuns) {
    Tween::MoveLocal(card, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    card->GetTransform().SetLocalPosition({4, 0, 0});
    engine.RunFrames(15);
    // Half of 0.5 s has passed, so x is 4 + (10 - 4) * 0.5 = 7. A start value taken at creation
    // would give 5.
    EXPECT_NEAR(card->GetTransform().LocalPosition().x, 7, 1e-3f);
}

TEST_F(TweenTest, KillEndsWithoutCallbackAndCompleteAllJumpsToTheEnd) {
    int calls = 0;
    TweenHandle a = Tween::Scale(card, 2.0f, 1).OnComplete([&] { ++calls; });
    SceneObject* other = SceneObject::Create("other");
    // Adds 10 where the other callback adds 1, so the total tells which of them fired.
    Tween::Rotate(other, 90, 1).OnComplete([&] { calls += 10; });
    engine.RunFrame();
    a.Kill();
    // The killed tween no longer counts, so one is completed.
    EXPECT_EQ(Tween::CompleteAll(), 1);
    EXPECT_EQ(calls, 10);
    EXPECT_FLOAT_EQ(other->GetTransform().LocalRotation(), 90);
    EXPECT_LT(card->GetTransform().LocalScale().x, 2.0f);
}

TEST_F(TweenTest, KillByObjectAndDestroyedTargetEndTheirTweensSilently) {
    int calls = 0;
    Tween::Move(card, {1, 1, 0}, 1).OnComplete([&] { ++calls; });
    SceneObject* doomed = SceneObject::Create("doomed");
    TweenHandle orphan = Tween::ScaleX(doomed, 0, 1).OnComplete([&] { ++calls; });
    EXPECT_EQ(Tween::Kill(card), 1);
    Destroy(doomed);
    // Destruction takes effect as frames run, and the orphaned tween ends with its target without
    // calling back.
    engine.RunFrames(2);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, SequenceRunsMembersInTurnAndJoinsInParallel) {
    std::vector<std::string> log;
    TweenHandle s = Tween::Sequence();
    s.Append(Tween::Scale(card, 1.4f, 0.1f));
    s.Append(Tween::Scale(card, 1.0f, 0.2f));
    s.Append(Tween::MoveLocal(card, {0, 200, 0}, 0.3f).SetEase(Ease::InOutQuad));
    // Starts together with the move at 0.3 s and outlasts it, so the sequence lasts 0.3 + 0.5 =
    // 0.8 s.
    s.Join(Tween::Rotate(card, 45, 0.5f).SetEase(Ease::Linear));
    s.AppendCallback([&] { log.push_back("callback"); });
    s.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.8f);
    engine.RunFrames(6);
    EXPECT_NEAR(card->GetTransform().LocalScale().x, 1.4f, 1e-4f);
    engine.RunFrames(12);
    EXPECT_NEAR(card->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // Frame 18 is 0.3 s: both scalings are over and the move has yet to begin.
    EXPECT_NEAR(card->GetTransform().LocalPosition().y, 0, 1e-3f);
    engine.RunFrames(18);
    EXPECT_NEAR(card->GetTransform().LocalPosition().y, 200, 1e-3f);
    // Frame 36 is 0.6 s: the move has ended, and the rotation is 0.3 s into its 0.5 s, giving 45 *
    // 0.6 = 27.
    EXPECT_NEAR(card->GetTransform().LocalRotation(), 27, 0.1f);
    // The appended callback waits for the longer joined rotation, not just for the move.
    EXPECT_TRUE(log.empty());
    engine.RunFrames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "done"}));
}

TEST_F(TweenTest, PunchSwingsAndReturnsToItsStart) {
    card->GetTransform().SetLocalPosition({5, 0, 0});
    float furthest = 0, lowest = 5;
    Tween::Punch(card, {25, 0, 0}, 0.1f, 10, 0);
    // Six frames cover the 0.1 s. Each one is sampled because the swing shows only on the way; the
    // final position equals the start.
    for (int i = 0; i < 6; ++i) {
        engine.RunFrame();
        furthest = std::max(furthest, card->GetTransform().LocalPosition().x);
        lowest = std::min(lowest, card->GetTransform().LocalPosition().x);
    }
    EXPECT_GT(furthest, 5);
    EXPECT_GE(lowest, 5.0f - 1e-4f) << "no elasticity: never swings past the start";
    EXPECT_NEAR(card->GetTransform().LocalPosition().x, 5, 1e-4f);
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    for (Ease ease : {Ease::Default, Ease::Linear, Ease::InSine, Ease::InOutQuad, Ease::OutQuad}) {
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6f);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6f);
    }
    EXPECT_LT(Evaluate(Ease::InSine, 0.5f), 0.5f);
    // The first half of this curve is 2 * t * t, so 0.25 gives 0.125.
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_GT(Evaluate(Ease::Default, 0.5f), 0.5f);
}
