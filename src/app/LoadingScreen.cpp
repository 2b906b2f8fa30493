/*
 * Builds the boot screen in code and can turn its caption into a failure message. Build hands the
 * caption and the bar to the view it returns, and a change of the slider's value reaches the fill
 * through a listener. ShowFailure reuses that caption, so it needs a view whose caption is already
 * set.
 */
#include "app/LoadingScreen.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/LoadingGameView.h"
#include "uikit/UiPalette.h"
#include "uikit/UiPieces.h"

namespace {
constexpr Color BootBackground{0.04f, 0.22f, 0.14f, 1};
constexpr Color RedSuit{0.95f, 0.36f, 0.32f, 1};
constexpr Color BlackSuit{1, 1, 1, 0.9f};
constexpr Color Track{1, 1, 1, 0.14f};

constexpr float SuitsY = 240;
constexpr float SuitSize = 84;
constexpr float SuitGap = 118;
constexpr float TitleY = 90;
constexpr float CaptionY = -96;
constexpr float CaptionSize = 40;
constexpr float BarY = -164;
constexpr Vector2 BarSize{520, 12};
constexpr float FailureSize = 30;
// The caption is set left-aligned from where its text without dots starts,
// so the dots grow to the right and the word stays still. DejaVu Sans's
// letters are about 0.57 of the font size wide.
constexpr float LetterWidth = 0.57f;
constexpr float CaptionBox = 640;

Image* Plain(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
    auto* image = UiPieces::Place(parent, name, at, size)->AddComponent<Image>();
    image->SetColor(color);
    image->SetTouchable(false);
    return image;
}

void BuildSuits(SceneObject* parent) {
    struct Suit {
        const char* glyph;
        Color color;
    };
    const std::array<Suit, 4> suits{{{"\u2660", BlackSuit}, {"\u2665", RedSuit}, {"\u2663", BlackSuit},
                                     {"\u2666", RedSuit}}};
    // The offsets are symmetric about the centre: -177, -59, 59 and 177 for the four suits.
    for (size_t i = 0; i < suits.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * SuitGap;
        UiPieces::Label(parent, "Suit", suits[i].glyph, {x, SuitsY}, {SuitGap, SuitSize * 1.4f}, SuitSize,
                        suits[i].color);
    }
}

Text* BuildCaption(SceneObject* parent, const std::string& caption) {
    // The width is an estimate that counts one letter per byte, so it suits plain ASCII captions.
    // "Loading" gives 0.57 * 40 * 7 = 159.6, which puts the box's centre at 240.2 and its left
    // edge at -79.8, so the word itself sits centred.
    const float width = LetterWidth * CaptionSize * static_cast<float>(caption.size());
    return UiPieces::Label(parent, "Loading", caption, {(CaptionBox - width) / 2, CaptionY},
                           {CaptionBox, CaptionSize * 1.6f}, CaptionSize, UiPalette::OnStripSoft, false,
                           TextAlignment::Left);
}

// The track with its fill, which grows from the left end.
Slider* BuildBar(SceneObject* parent) {
    Image* track = Plain(parent, "LoadingBar", {0, BarY}, BarSize, Track);
    // The fill starts with no width at the track's left end, so the bar is empty until the first
    // value arrives.
    Image* fill = Plain(&track->Object(), "Fill", {-BarSize.x / 2, 0}, {0, BarSize.y}, UiPalette::Accent);
    auto* bar = track->Object().AddComponent<Slider>();
    bar->SetInteractable(false);
    // Position and size change together because the fill is placed by its centre. At 0.5 the width
    // is 260 and the centre -130, so it covers -260 to 0 and the left end stays put. Clamping
    // keeps values outside 0 to 1 within the track.
    bar->onValueChanged.AddListener([&transform = fill->GetTransform()](float value) {
        const float width = BarSize.x * std::clamp(value, 0.0f, 1.0f);
        transform.SetSize({width, BarSize.y});
        transform.SetLocalPosition({(width - BarSize.x) / 2, 0, 0});
    });
    return bar;
}
}  // namespace

LoadingGameView* LoadingScreen::Build(SceneObject* canvas) {
    // Far larger than the default window and screen sizes, so that no edge of it shows.
    Plain(canvas, "Backdrop", {0, 0}, {4000, 6000}, BootBackground);
    SceneObject* view = SceneObject::Create("LoadingGameView", canvas);
    BuildSuits(view);
    UiPieces::Label(view, "Title", "Solitaire", {0, TitleY}, {1000, 200}, 128, UiPalette::OnStrip, true);
    auto* loading = view->AddComponent<LoadingGameView>();
    loading->txtLoading = BuildCaption(view, "Loading");
    loading->sliderLoading = BuildBar(view);
    return loading;
}

void LoadingScreen::ShowFailure(LoadingGameView& view, const std::string& message) {
    // This comes first so that the message, set last, replaces any caption text the update may
    // write.
    view.OnUpdateProcessLoading(true, 1);
    Text* caption = view.txtLoading;
    caption->SetFontSize(FailureSize);
    caption->SetAlignment(TextAlignment::Center);
    // Building the caption shifted its box to the right for left-aligned text; a centred message
    // needs the box back at x 0, and wider for a longer line.
    caption->GetTransform().SetLocalPosition({0, CaptionY, 0});
    caption->GetTransform().SetSize({1000, FailureSize * 1.6f});
    caption->SetText(message);
}
