/*
 * Checks which object a screen point lands on when graphics overlap, turn, hide or sit on
 * different canvases. Points are given in canvas units and turned into pixels by Screen, and
 * HitTest returns the object drawn last among those that accept touches there, or null.
 */
#include "engine/input/HitTest.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InputBlocker.h"

TEST_F(UiTest, CanvasMapsLayoutUnitsToScreenPixels) {
    engine.RunFrame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_FLOAT_EQ(canvasObject->GetTransform().LocalScale().x, 0.01f);
    Image* image = AddImage("a", {100, 200}, {10, 10});
    const Vector3 world = image->GetTransform().Position();
    const Vector2 screen = Camera::WorldToScreenPoint(world);
    // The screen centre is (540, 960) and y flips, so (100, 200) becomes 540 + 100 and 960 - 200.
    EXPECT_NEAR(screen.x, 640, 1e-3f);
    EXPECT_NEAR(screen.y, 760, 1e-3f);
    const Vector3 back = Camera::ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-5f);
    EXPECT_NEAR(back.y, world.y, 1e-5f);
}

TEST_F(UiTest, HitTestFindsTheTopmostTouchableGraphicInDrawOrder) {
    Image* below = AddImage("below", {0, 0}, {200, 200});
    Image* above = AddImage("above", {50, 0}, {200, 200});
    engine.RunFrame();
    // above spans x from -50 to 150 and below from -100 to 100, so 60 lies in both and -90 in
    // below alone.
    EXPECT_EQ(HitTest(engine, Screen({60, 0})), &above->Object());
    EXPECT_EQ(HitTest(engine, Screen({-90, 0})), &below->Object());
    EXPECT_EQ(HitTest(engine, Screen({300, 0})), nullptr);

    above->SetTouchable(false);
    EXPECT_EQ(HitTest(engine, Screen({60, 0})), &below->Object());
    above->SetTouchable(true);
    above->Object().SetActive(false);
    EXPECT_EQ(HitTest(engine, Screen({60, 0})), &below->Object());
    above->Object().SetActive(true);
    below->Object().SetAsLastSibling();
    EXPECT_EQ(HitTest(engine, Screen({60, 0})), &below->Object());
}

TEST_F(UiTest, HitTestHonoursRotationScaleAndCanvasOrder) {
    Image* bar = AddImage("bar", {0, 0}, {400, 20});
    // Turned by 90 degrees, the bar reaches 200 units up and down but only 10 to either side.
    bar->GetTransform().SetLocalRotation(90);
    EXPECT_EQ(HitTest(engine, Screen({0, 150})), &bar->Object());
    EXPECT_EQ(HitTest(engine, Screen({150, 0})), nullptr);

    SceneObject* overlay = SceneObject::Create("overlay");
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    Image* top = AddImage("top", {0, 150}, {50, 50}, overlay);
    // Being the last sibling would put the first canvas on top if sibling order decided between
    // canvases, so the hit shows that sorting order comes first.
    canvasObject->SetAsLastSibling();
    EXPECT_EQ(HitTest(engine, Screen({0, 150})), &top->Object()) << "higher sorting order is drawn later";
}

TEST_F(UiTest, BlockerSwallowsTouchesOnlyOverWhatIsDrawnBeforeIt) {
    Image* card = AddImage("card", {0, 0}, {200, 200});
    SceneObject* blockerObject = SceneObject::Create("DisableInput", canvasObject);
    // The tiny size shows that the blocker covers the whole screen whatever its rectangle, as the
    // hit at (500, 900) confirms.
    blockerObject->GetTransform().SetSize({1, 1});
    blockerObject->AddComponent<InputBlocker>();
    EXPECT_EQ(HitTest(engine, Screen({0, 0})), blockerObject);
    EXPECT_EQ(HitTest(engine, Screen({500, 900})), blockerObject);
    Image* popup = AddImage("popup", {0, 0}, {100, 100});
    EXPECT_EQ(HitTest(engine, Screen({0, 0})), &popup->Object());
    blockerObject->SetActive(false);
    // x = 90 is inside the card, which reaches 100, and outside the popup, which reaches 50.
    EXPECT_EQ(HitTest(engine, Screen({90, 0})), &card->Object());
}

TEST_F(UiTest, FadeGroupThatLetsTouchesThroughHidesItsGraphicsFromHits) {
    Image* back = AddImage("back", {0, 0}, {300, 300});
    SceneObject* screen = SceneObject::Create("screen", canvasObject);
    auto* group = screen->AddComponent<FadeGroup>();
    AddImage("front", {0, 0}, {300, 300}, screen);
    // The group sits on the parent, so front is skipped although it is drawn over back and accepts
    // touches itself.
    group->SetBlocksTouches(false);
    EXPECT_EQ(HitTest(engine, Screen({0, 0})), &back->Object());
    canvas->SetTouchable(false);
    EXPECT_EQ(HitTest(engine, Screen({0, 0})), nullptr);
}
