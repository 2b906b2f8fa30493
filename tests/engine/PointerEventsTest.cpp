/*
 * Sends touches through the platform and compares the pointer calls that reach a component with
 * the order expected. The touched image has no handler of its own, so events have to climb to its
 * parent. Together the tests tell apart a tap, a release elsewhere and a drag.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/PointerHandlers.h"

namespace {
class Touches : public Component,
                public PointerDownHandler,
                public PointerUpHandler,
                public PointerClickHandler,
                public PointerEnterHandler,
                public PointerExitHandler,
                public DragHandler {
public:
    explicit Touches(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { log_->push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log_->push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log_->push_back("click"); }
    void OnPointerEnter(const PointerEventData&) override { log_->push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { log_->push_back("exit"); }
    void OnBeginDrag(const PointerEventData&) override { log_->push_back("begin"); }
    void OnDrag(const PointerEventData&) override { log_->push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { log_->push_back("end"); }

private:
    std::vector<std::string>* log_;
};
}  // namespace

class PointerEventsTest : public UiTest {
protected:
    void SetUp() override {
        Image* card = AddImage("card", {0, 0}, {200, 300});
        // The handler sits on the parent of the touched image.
        card->Object().SetParent(holder, false);
        holder->AddComponent<Touches>(&calls);
    }
    // Initialised from canvasObject, a base class member and therefore ready before this one.
    SceneObject* holder = SceneObject::Create("holder", canvasObject);
    using Calls = std::vector<std::string>;
};

TEST_F(PointerEventsTest, TapDeliversDownUpAndClickToTheNearestHandler) {
    Tap({0, 0});
    // Enter comes before down, because a touch has no earlier hover to announce it.
    EXPECT_EQ(calls, (Calls{"enter", "down", "up", "click"}));
}

TEST_F(PointerEventsTest, ReleaseElsewhereSendsUpToThePressedObjectButNoClick) {
    platform.InjectPointerDown(Screen({0, 0}));
    // A move of 5 stays under the drag threshold, so no drag begins.
    platform.InjectPointerMove(Screen({5, 0}));
    // The card reaches from -100 to 100, so 400 lies outside it. The pressed object still hears of
    // the release, ahead of the exit, and can undo its pressed state.
    platform.InjectPointerUp(Screen({400, 0}));
    engine.RunFrames(2);
    EXPECT_EQ(calls, (Calls{"enter", "down", "up", "exit"}));
}

TEST_F(PointerEventsTest, MovingPastTheThresholdDragsAndSuppressesTheClick) {
    platform.InjectPointerDown(Screen({0, 0}));
    platform.InjectPointerMove(Screen({30, 0}));
    platform.InjectPointerMove(Screen({50, 0}));
    platform.InjectPointerUp(Screen({50, 0}));
    engine.RunFrames(2);
    // The first move both begins the drag and counts as a drag step. The release is over the card,
    // yet no click follows, and the end of the drag comes after the up.
    EXPECT_EQ(calls, (Calls{"enter", "down", "begin", "drag", "drag", "up", "end"}));
}
