// The loading view: the caption's dots, the bar that creeps while nothing is
// reported and follows what is, and the dots stopping at completion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/LoadingGameView.h"

namespace {

class LoadingViewTest : public EngineTest {
protected:
    LoadingViewTest() {
        SceneObject* object = SceneObject::Create("LoadingGameView");
        caption = SceneObject::Create("caption", object)->AddComponent<Text>();
        caption->SetText("Loading");
        bar = SceneObject::Create("bar", object)->AddComponent<Slider>();
        // The view gets its caption, slider and timing by hand right after being added, before the
        // first frame runs.
        view = object->AddComponent<LoadingGameView>();
        view->txtLoading = caption;
        view->sliderLoading = bar;
        view->countdownTimeUpdate = 0.25f;
        view->maxCountUpdate = 3;
    }
    // Adding one half rounds to the nearest frame, so a product that lands just under a whole
    // number does not lose a frame.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    Text* caption = nullptr;
    Slider* bar = nullptr;
    LoadingGameView* view = nullptr;
};

}  // namespace

TEST_F(LoadingViewTest, DotsCountUpToTheMaximumAndTheCaptionStartsOver) {
    // The routine waits a frame, then a dot each time more than 0.25 s has gathered (16 frames).
    std::vector<std::string> seen;
    // One frame of waiting and nine steps of 16 make 145; the 148 run here see the ninth change
    // but not a tenth, which would need 161. At 15 frames exactly 0.25 s has gathered, which is
    // not yet more.
    for (int frame = 0; frame < 16 * 9 + 4; ++frame) {
        engine.RunFrame();
        if (seen.empty() || seen.back() != caption->GetText()) seen.push_back(caption->GetText());
    }
    const std::vector<std::string> expected{"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                            "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
    EXPECT_EQ(seen, expected);
}

TEST_F(LoadingViewTest, BarCreepsToNinetyFivePercentInFourSeconds) {
    Seconds(2);
    // The creep is linear: two of four seconds give 0.475. The tolerance covers about five frames.
    EXPECT_NEAR(bar->Value(), 0.95f / 2, 0.02f);
    Seconds(2.5);
    EXPECT_NEAR(bar->Value(), LoadingGameView::CreepTo, 1e-5f);
}

TEST_F(LoadingViewTest, AReportMovesTheBarThereInATenthOfASecondEvenBackwards) {
    Seconds(2.1);
    // Makes sure the report of 0.3 is a step backwards; the creep stands near 0.5 by now.
    ASSERT_GT(bar->Value(), 0.45f);
    view->updateSlider(0.3f);
    // Three frames of the six that the move takes, so the bar is still between the two values.
    Seconds(0.05);
    EXPECT_GT(bar->Value(), 0.3f) << "on its way";
    Seconds(0.1);
    EXPECT_NEAR(bar->Value(), 0.3f, 1e-5f);
    // A creep still running would add about 0.24 in this second.
    Seconds(1);
    EXPECT_FLOAT_EQ(bar->Value(), 0.3f) << "a report ends the creep";
}

TEST_F(LoadingViewTest, CompletionStopsTheDotsAndFillsTheBar) {
    // 18 frames: the first dot comes at 17, the second not before 33.
    Seconds(0.3);
    ASSERT_EQ(caption->GetText(), "Loading.");
    view->OnUpdateProcessLoading(true, 1);
    // Long enough for seven more caption steps if the routine were still running.
    Seconds(2);
    EXPECT_EQ(caption->GetText(), "Loading.");
    EXPECT_NEAR(bar->Value(), 1, 1e-5f);
}

TEST_F(LoadingViewTest, ProgressWithoutCompletionKeepsTheDots) {
    engine.RunFrame();
    view->OnUpdateProcessLoading(false, 0.5f);
    // 37 frames in all, after the second dot at 33 and before the third at 49.
    Seconds(0.6);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-5f);
    EXPECT_EQ(caption->GetText(), "Loading..");
}
