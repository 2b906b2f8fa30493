// The small widgets: a button whose picture changes while pressed, pressed
// through the same input path a finger takes, and a canvas bound to the main
// camera.

#include <gtest/gtest.h>

#include "engine/UiFixture.h"
#include "engine/render/Camera.h"
#include "uikit/CanvasCameraHelper.h"
#include "uikit/CustomButton.h"

namespace {

// The sprite carries only a name, which is enough for the tests to tell which picture is shown.
SpritePtr Named(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

class CustomButtonTest : public UiTest {
protected:
    CustomButtonTest() {
        Image* image = AddImage("button", {0, 0}, {200, 100});
        // Set before the button is added, because the button takes its resting picture from the
        // image when it wakes.
        image->SetSprite(Named("up"));
        button = image->Object().AddComponent<CustomButton>();
        button->BtDownSprite = Named("down");
        button->onClick.AddListener([this] { ++clicks; });
        engine.RunFrame();
    }
    std::string Shown() const {
        // Reads the picture from the image the button controls, not from the button's own sprite
        // fields.
        const SpritePtr& sprite = button->image->GetSprite();
        return sprite ? sprite->name : "";
    }
    // The event is only queued here; the frame that follows delivers it. The point {0, 0} is the
    // centre of the button.
    void Down() {
        platform.InjectPointerDown(Screen({0, 0}));
        engine.RunFrame();
    }
    // Released at the same point as the press, so that the pair can count as a click.
    void Up() {
        platform.InjectPointerUp(Screen({0, 0}));
        engine.RunFrame();
    }

    CustomButton* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(CustomButtonTest, ShowsTheDownPictureWhilePressedAndStillClicks) {
    EXPECT_EQ(button->BtUpSprite->name, "up") << "taken from the image when it woke";
    Down();
    EXPECT_EQ(Shown(), "down");
    Up();
    EXPECT_EQ(Shown(), "up");
    EXPECT_EQ(clicks, 1);
}

TEST_F(CustomButtonTest, NotInteractableItKeepsItsRestingPictureAndReleaseRestoresIt) {
    button->SetInteractable(false);
    Down();
    EXPECT_EQ(Shown(), "up");
    Up();
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    Down();
    // The button is switched off in the middle of a press, while the down picture is showing. If
    // the release were ignored, that picture would stay.
    button->SetInteractable(false);
    Up();
    EXPECT_EQ(Shown(), "up") << "a release restores the picture even when no longer interactable";
}

TEST_F(UiTest, CanvasCameraHelperBindsTheCanvasToTheMainCameraAtStart) {
    SceneObject* eye = SceneObject::Create("eye");
    eye->GetTransform().SetLocalPosition({1, 2, 0});
    auto* camera = eye->AddComponent<Camera>();
    canvasObject->AddComponent<CanvasCameraHelper>();
    // The canvas is bound during this frame, not when the component is added.
    engine.RunFrame();
    EXPECT_EQ(canvas->WorldCamera(), camera);
    // The canvas has also taken over the position of the camera.
    EXPECT_EQ(canvasObject->GetTransform().LocalPosition(), (Vector3{1, 2, 0}));
}

TEST_F(UiTest, CanvasCameraHelperWithoutACameraLeavesTheCanvasOnTheMainView) {
    canvasObject->AddComponent<CanvasCameraHelper>();
    engine.RunFrame();
    // With no camera in the scene the binding stays null, and the canvas keeps a scale of 1.
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
}
