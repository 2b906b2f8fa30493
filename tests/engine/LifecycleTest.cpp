/*
 * Follows objects and components from creation to destruction by comparing the calls a Recorder
 * logs with the exact order expected. Waking happens at once on an active object, Start waits for
 * a frame, and destruction takes effect when the frame ends. The same timing is checked for
 * templates, inactive objects, handles, tweens and objects created in the middle of an update.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"

using Calls = std::vector<std::string>;

TEST_F(EngineTest, ComponentLifecycleRunsInOrderAcrossFrames) {
    auto& log = calls;
    SceneObject* object = SceneObject::Create("o");
    object->AddComponent<Recorder>(&log);
    EXPECT_EQ(log, (Calls{"r.Awake", "r.OnEnable"}));
    engine.RunFrame();
    EXPECT_EQ(log, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    log.clear();
    Destroy(object);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    engine.RunFrame();
    // An object marked for destruction still gets its updates in that last frame, so component
    // code must cope with running after Destroy was called.
    EXPECT_EQ(log, (Calls{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(EngineTest, HandleTurnsNullOnlyWhenTheFrameEnds) {
    SceneObject* object = SceneObject::Create("o");
    Handle<SceneObject> handle(object);
    Handle<Recorder> component(object->AddComponent<Recorder>(nullptr));
    component->recordUpdates = false;
    Destroy(object);
    // The handle stays valid after Destroy because the object really lives on until the frame
    // ends; testing a handle does not tell whether destruction is pending.
    EXPECT_TRUE(handle);
    engine.RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
}

TEST_F(EngineTest, TemplateWakesTheTreeOnlyAfterItIsBuilt) {
    auto& log = calls;
    // Three outcomes can be told apart: -1 means that Awake did not run, -2 that it ran before the
    // sibling was set, and 7 that it saw the finished tree.
    int seenInAwake = -1;
    struct Reader : Component {
        int* seen;
        Recorder* sibling = nullptr;
        explicit Reader(int* s) : seen(s) {}
        void Awake() override { *seen = sibling ? sibling->value : -2; }
    };
    Template card("Card", [&](SceneObject& root) {
        Recorder* recorder = root.AddComponent<Recorder>(&log);
        recorder->value = 7;
        auto* reader = SceneObject::Create("child", &root)->AddComponent<Reader>(&seenInAwake);
        reader->sibling = recorder;
        // Still inside the builder, where components have been added but none has been woken. This
        // lets a builder wire them together in any order before an Awake reads the links.
        EXPECT_TRUE(log.empty());
    });
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* view = Instantiate(card, parent);
    EXPECT_EQ(view->Name(), "Card");
    EXPECT_EQ(view->Parent(), parent);
    EXPECT_EQ(log, (Calls{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(seenInAwake, 7);
}

TEST_F(EngineTest, DeactivatingCallsDisableAndReactivatingEnableWithoutSecondAwakeOrStart) {
    auto& log = calls;
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    child->AddComponent<Recorder>(&log)->recordUpdates = false;
    engine.RunFrame();
    // Switching the parent off leaves the child's own flag set, which is why the child comes back
    // by itself when the parent does.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(log, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(EngineTest, ComponentAddedToInactiveObjectWakesWhenActivated) {
    auto& log = calls;
    SceneObject* object = SceneObject::Create("o");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>(&log);
    recorder->recordUpdates = false;
    engine.RunFrame();
    EXPECT_TRUE(log.empty());
    object->SetActive(true);
    EXPECT_EQ(log, (Calls{"r.Awake", "r.OnEnable"}));
    // Disabled after waking but before a frame has run, so Start is still owed and must be held
    // back. The three entries are Awake, OnEnable and OnDisable.
    recorder->SetEnabled(false);
    EXPECT_EQ(log.back(), "r.OnDisable");
    engine.RunFrame();
    EXPECT_EQ(log.size(), 3u) << "a disabled component does not start";
}

TEST_F(EngineTest, PauseResumeAndQuitReachActiveComponents) {
    auto& log = calls;
    SceneObject::Create("o")->AddComponent<Recorder>(&log)->recordUpdates = false;
    // All three events are queued before the loop begins. Pause and resume reach the component
    // before its Start, so their handlers cannot rely on what Start sets up; quit comes after it.
    platform.InjectPause(true);
    platform.InjectPause(false);
    platform.InjectQuit();
    engine.Run();
    EXPECT_EQ(log, (Calls{"r.Awake", "r.OnEnable", "r.Pause", "r.Resume", "r.Start", "r.Quit"}));
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
    auto& log = calls;
    SceneObject* object = SceneObject::Create("o");
    Recorder* recorder = object->AddComponent<Recorder>(&log);
    recorder->recordUpdates = false;
    // Given a component, Destroy removes just that one; the object pointer stays usable after the
    // frame.
    Destroy(recorder);
    engine.RunFrame();
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "r.OnDestroy");
}

TEST_F(EngineTest, DestroyingAParentEndsItsChildrenAndWhatTargetsThem) {
    SceneObject* pile = SceneObject::Create("pile");
    SceneObject* card = SceneObject::Create("card", pile);
    Handle<SceneObject> cardHandle(card);
    card->AddComponent<Recorder>(&calls, "card")->recordUpdates = false;
    // The tween's target is a child of what gets destroyed, so its end must follow from the
    // child's, not from a direct call.
    TweenHandle flight = Tween::MoveLocal(card, {5, 0, 0}, 1);
    Destroy(pile);
    engine.RunFrames(2);
    EXPECT_FALSE(cardHandle);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_EQ(calls.back(), "card.OnDestroy");
}

TEST_F(EngineTest, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard the second frame would spawn another object and its calls would
            // spoil the count.
            if (done) return;
            done = true;
            SceneObject::Create("spawned")->AddComponent<Recorder>(log, "spawned");
        }
    };
    SceneObject::Create("spawner")->AddComponent<Spawner>()->log = &calls;
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
    engine.RunFrame();
    // Waking took place inside the spawner's Update and gave two entries; the next frame adds
    // Start, Update and LateUpdate, which makes five.
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2], "spawned.Start");
}
