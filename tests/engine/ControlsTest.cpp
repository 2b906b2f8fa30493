/*
 * Drives the UI controls with injected touches, keys and typed text, then checks their state and
 * the events they raise. Input is queued on the headless platform and takes effect when the engine
 * runs a frame, so tests that look at a state in between, such as a held button, run a frame
 * between the press and the release. Positions are in canvas units from the centre, with y
 * upwards, and Screen turns them into pixels.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

TEST_F(UiTest, ButtonClicksOnlyWhileInteractableAndTintsItsImage) {
    Image* image = AddImage("undo", {0, 0}, {200, 100});
    auto* button = image->Object().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->Tint(), Selectable::DisabledTint);

    // The button is enabled again so that the fade group alone can stop the third tap.
    button->SetInteractable(true);
    canvasObject->AddComponent<FadeGroup>()->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a non-interactable fade group above disables the button";
}

TEST_F(UiTest, ButtonShowsThePressedTintWhileHeld) {
    Image* image = AddImage("b", {0, 0}, {200, 100});
    image->Object().AddComponent<Button>();
    platform.InjectPointerDown(Screen({0, 0}));
    // Without a frame here, press and release would be handled with no chance to see the pressed
    // tint.
    engine.RunFrame();
    EXPECT_EQ(image->Tint(), Selectable::PressedTint);
    platform.InjectPointerUp(Screen({0, 0}));
    engine.RunFrame();
    EXPECT_EQ(image->Tint(), Color::White());
}

TEST_F(UiTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes;
    for (int i = 0; i < 3; ++i) {
        auto* toggle = AddImage("t", {i * 300.0f - 300, 0}, {200, 100})->Object().AddComponent<Toggle>();
        toggle->SetGroup(group);
        // Turning on is logged as i and turning off as -i - 1, because plain -i could not tell
        // toggle 0 going off from it going on. Toggle 0 going off is therefore -1.
        toggle->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(on ? i : -i - 1); });
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    // The toggles sit at x = -300, 0 and 300, so this tap hits the third.
    Tap({300, 0});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    Tap({300, 0});
    EXPECT_TRUE(toggles[2]->IsOn()) << "clicking the one that is on leaves it on";
    EXPECT_EQ(changes, (std::vector<int>{0, -1, 2})) << "the one turning off reports first";
}

TEST_F(UiTest, SliderTakesTheValueUnderThePointer) {
    auto* slider = AddImage("volume", {0, 0}, {400, 40})->Object().AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    float seen = -1;
    slider->onValueChanged.AddListener([&](float v) { seen = v; });
    platform.InjectPointerDown(Screen({100, 0}));
    engine.RunFrame();
    // The track runs from -200 to 200, so x = 100 is three quarters along: 7.5 of 10, which whole
    // numbers round to 8.
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    // The pointer leaves the track by 100 units, yet the drag continues and the value stops at the
    // low end of the range.
    platform.InjectPointerMove(Screen({-300, 0}));
    platform.InjectPointerUp(Screen({-300, 0}));
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(seen, 0);
}

TEST_F(UiTest, SwipeTurnsThePageAndNotifiesGoToPageDoesNot) {
    Image* viewImage = AddImage("StatScroll", {0, 0}, {600, 400});
    auto* view = viewImage->Object().AddComponent<PagedScrollView>();
    SceneObject* content = SceneObject::Create("content", &viewImage->Object());
    for (int i = 0; i < 3; ++i) SceneObject::Create("page", content);
    view->SetContent(content);
    std::vector<int> pages;
    view->onPageChanged.AddListener([&](int page) { pages.push_back(page); });

    // The drag covers 250 of the page's 600 units to the left, and the 30 frames after release let
    // the content settle on the next page.
    platform.InjectPointerDown(Screen({200, 0}));
    platform.InjectPointerMove(Screen({100, 0}));
    platform.InjectPointerMove(Screen({-50, 0}));
    platform.InjectPointerUp(Screen({-50, 0}));
    engine.RunFrames(30);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_EQ(pages, (std::vector<int>{1}));
    // Pages are laid out one view width apart: page 1 shows with the content at -600, and the
    // third page sits at 2 x 600 = 1200 inside it.
    EXPECT_NEAR(content->GetTransform().LocalPosition().x, -600, 1e-3f);
    EXPECT_FLOAT_EQ(content->GetChild(2)->GetTransform().LocalPosition().x, 1200);

    view->GoToPage(2, false);
    EXPECT_EQ(view->CurrentPage(), 2);
    // The swipe's notification is still the single one, although the current page is now 2.
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(UiTest, TextInputTakesTypedTextUntilReturn) {
    Image* field = AddImage("count", {0, 0}, {400, 80});
    auto* input = field->Object().AddComponent<TextInput>();
    auto* shown = SceneObject::Create("label", &field->Object())->AddComponent<Text>();
    input->SetTextComponent(shown);
    input->SetCharacterLimit(4);
    std::string ended;
    input->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    Tap({0, 0});
    EXPECT_TRUE(input->Focused());
    // The limit of 4 drops the "5", and the backspace then removes the "4", leaving "123".
    platform.InjectText("12345");
    engine.RunFrame();
    platform.InjectKeyDown(KeyCode::Backspace);
    platform.InjectKeyUp(KeyCode::Backspace);
    engine.RunFrames(2);
    EXPECT_EQ(shown->GetText(), "123");
    platform.InjectKeyDown(KeyCode::Return);
    engine.RunFrame();
    EXPECT_EQ(ended, "123");
    EXPECT_FALSE(input->Focused());
}

// A phone shows its keyboard while the platform takes typing for a field.
TEST_F(UiTest, FocusedTextInputHoldsThePlatformsTypingUntilItLetsGo) {
    Image* field = AddImage("name", {100, 200}, {400, 80});
    auto* input = field->Object().AddComponent<TextInput>();
    AddImage("elsewhere", {0, -400}, {200, 200});
    EXPECT_FALSE(platform.TextInputArea());
    // Three ways to lose focus, and after each the platform must have no typing area left.
    const struct {
        const char* ending;
        std::function<void()> end;
    } endings[] = {
        {"Return", [&] {
             platform.InjectKeyDown(KeyCode::Return);
             platform.InjectKeyUp(KeyCode::Return);
             engine.RunFrames(2);
         }},
        {"a press elsewhere", [&] { Tap({0, -400}); }},
        {"the field going away", [&] {
             field->Object().SetActive(false);
             engine.RunFrame();
         }},
    };
    for (const auto& ending : endings) {
        // The last ending switches the field off, so each round turns it on before tapping, which
        // keeps the endings independent of their order.
        field->Object().SetActive(true);
        Tap({100, 200});
        ASSERT_TRUE(input->Focused()) << ending.ending;
        const auto& area = platform.TextInputArea();
        ASSERT_TRUE(area) << ending.ending;
        EXPECT_FLOAT_EQ(area->topLeft.x, 440);  // screen (640, 760) less half the field
        // Screen y grows downwards: 960 - 200 puts the centre at 760, and half the height of 80
        // gives 720.
        EXPECT_FLOAT_EQ(area->topLeft.y, 720);
        EXPECT_FLOAT_EQ(area->size.x, 400);
        EXPECT_FLOAT_EQ(area->size.y, 80);
        ending.end();
        EXPECT_FALSE(input->Focused()) << ending.ending;
        EXPECT_FALSE(platform.TextInputArea()) << ending.ending;
    }
}

TEST_F(UiTest, BackKeyIsSeenAsEscapeDownThenUp) {
    // One injection yields both halves of a key press, spread over two frames so that down and up
    // are never seen together.
    platform.InjectBackKey();
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}
