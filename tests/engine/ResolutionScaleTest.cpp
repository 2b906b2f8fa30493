// Shrinking chosen objects on wide screens, and a canvas fitted to the view
// of the camera it is bound to.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/ResolutionScale.h"

// What decides is width divided by height: 1249 / 2000 = 0.6245 leaves the objects alone, while
// 1250 / 2000 = 0.625 already shrinks them, so the limit itself counts as wide.
TEST_F(EngineTest, ResolutionScaleShrinksItsObjectsOnWideScreensOnly) {
    struct Case {
        const char* what;
        Vector2 screen;
        float scale;
    };
    const Case cases[] = {
        {"9:19.5 phone", {1080, 2340}, 1},
        {"9:16 phone (0.5625)", {1080, 1920}, 1},
        {"just under 0.625", {1249, 2000}, 1},
        {"0.625 exactly", {1250, 2000}, ResolutionScale::WideScale},
        {"3:4 tablet (0.75)", {1536, 2048}, ResolutionScale::WideScale},
        {"phone on its side", {1920, 1080}, ResolutionScale::WideScale},
    };
    for (const Case& c : cases) {
        platform.SetScreenSize(c.screen);
        SceneObject* chosen = SceneObject::Create("chosen");
        chosen->GetTransform().SetLocalScale({1, 1, 2});
        SceneObject* other = SceneObject::Create("other");
        SceneObject* gone = SceneObject::Create("gone");
        auto* scale = SceneObject::Create("scale")->AddComponent<ResolutionScale>();
        scale->transformsToScale = {chosen, gone};
        // Destroyed but still listed, so the component has to cope with an entry that is on its
        // way out.
        Destroy(gone);
        engine.RunFrame();
        // Shrinking replaces the whole scale and sets z to 1, which the starting z of 2 brings to
        // light; on narrow screens the 2 remains.
        const Vector3 expected = c.scale == 1 ? Vector3{1, 1, 2} : Vector3{c.scale, c.scale, 1};
        EXPECT_EQ(chosen->GetTransform().LocalScale(), expected) << c.what;
        EXPECT_EQ(other->GetTransform().LocalScale(), (Vector3{1, 1, 1})) << c.what << ": not listed";
    }
}

TEST_F(EngineTest, ResolutionScaleDecidesOnceAtStart) {
    platform.SetScreenSize({1080, 1920});
    SceneObject* chosen = SceneObject::Create("chosen");
    SceneObject::Create("scale")->AddComponent<ResolutionScale>()->transformsToScale = {chosen};
    engine.RunFrame();
    // The new screen has a ratio of 0.75 and would count as wide, but the choice was made at Start
    // and is not taken again.
    platform.SetScreenSize({1536, 2048});
    engine.RunFrames(2);
    EXPECT_EQ(chosen->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(UiTest, CanvasFollowsItsWorldCameraAndElseTheMainView) {
    SceneObject::Create("main")->AddComponent<Camera>();
    SceneObject* eye = SceneObject::Create("eye");
    eye->GetTransform().SetLocalPosition({3, -2, 0});
    auto* camera = eye->AddComponent<Camera>();  // the second camera: not the main one
    camera->SetOrthographicSize(4.8f);
    // Half the height of the view, which is thus 9.6 units tall; at 0.005 units a pixel that is
    // 1920 canvas pixels.
    engine.RunFrame();
    // A second camera changes nothing for the canvas until it is bound to it.
    EXPECT_EQ(canvasObject->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));

    canvas->SetWorldCamera(camera);
    engine.RunFrame();
    EXPECT_EQ(canvas->WorldCamera(), camera);
    EXPECT_EQ(canvasObject->GetTransform().LocalPosition(), (Vector3{3, -2, 0}));
    EXPECT_FLOAT_EQ(canvasObject->GetTransform().LocalScale().x, 0.005f) << "200 pixels a unit";

    Destroy(eye);
    // The camera goes when the first frame ends, so it takes a second one for the canvas to fit
    // itself to the main view again.
    engine.RunFrames(2);
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
    EXPECT_EQ(canvasObject->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(canvasObject->GetTransform().LocalScale().x, 0.01f);
}

// The main camera is the first camera that is enabled on an active object;
// turning one off or on (even while a scene is being built) hands the role on.
TEST_F(UiTest, MainCameraIsTheFirstEnabledCameraOnAnActiveObject) {
    auto* first = SceneObject::Create("first")->AddComponent<Camera>();
    auto* second = SceneObject::Create("second")->AddComponent<Camera>();
    engine.RunFrame();
    EXPECT_EQ(Camera::MainCamera(), first);

    // No frame runs from here on, so the role must pass on as soon as a camera is switched.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::MainCamera(), second) << "a disabled camera is not the main one";
    second->Object().SetActive(false);
    EXPECT_EQ(Camera::MainCamera(), nullptr) << "nor one on an inactive object";
    EXPECT_EQ(Camera::Main().center, (Vector2{0, 0})) << "the default view stands in";

    // Building holds back the waking of components, yet the main camera must already follow the
    // enabled flag.
    engine.BeginBuild();
    first->SetEnabled(true);
    EXPECT_EQ(Camera::MainCamera(), first) << "enabled while building";
    first->SetEnabled(false);
    // The second camera's object is still inactive, so nothing can take over the role.
    EXPECT_EQ(Camera::MainCamera(), nullptr) << "disabled while building";
    engine.EndBuild(&first->Object());
}
