/*
 * Builds the advert card from a setup, then lets Update drive a countdown that pays the reward and
 * starts a short closing delay. The close button and that delay both end in Close, which reports
 * to the owner, while Dismiss leaves silently. The left_ and rewarded_ fields together decide both
 * the counting and the text shown.
 */
#include "screens/HouseAdPanel.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenArt.h"
#include "uikit/SlicedImage.h"

namespace {
constexpr Vector2 Card{900, 1100};
constexpr Color Cover{0.01f, 0.04f, 0.03f, 0.92f};
constexpr Color Sky{0.07f, 0.36f, 0.25f, 1};
}  // namespace

HouseAdPanel* HouseAdPanel::Open(const Setup& setup) {
    SceneObject* root = SceneObject::Create("HouseAd", setup.canvas);
    auto* panel = root->AddComponent<HouseAdPanel>();
    panel->Build(setup);
    return panel;
}

void HouseAdPanel::Build(const Setup& setup) {
    rewardEarned_ = setup.rewardEarned;
    closed_ = setup.closed;
    left_ = setup.rewardSeconds;
    // An interstitial starts as already rewarded, so Update never counts and no reward is
    // reported.
    rewarded_ = setup.rewardSeconds <= 0;
    ScreenArt art;
    SceneObject* root = &Object();
    // Wider and taller than any screen: the advert takes every touch.
    art.Plain(root, "cover", {0, 0}, {6000, 9000}, Cover)->SetTouchable(true);
    art.Rounded(root, "card", {0, 0}, Card, UiPalette::Panel, 44);
    art.Rounded(root, "picture", {0, 160}, {Card.x - 80, 560}, Sky, 30)->SetTouchable(false);
    art.Icon(root, setup.promotion.icon, {0, 160}, 300, UiPalette::Accent);
    art.Label(root, "kind", setup.rewardSeconds > 0 ? "Video" : "Advertisement", {-Card.x / 2 + 170, Card.y / 2 - 56},
              {300, 44}, 30, UiPalette::SoftInk);
    art.Label(root, "title", setup.promotion.title, {0, -190}, {Card.x - 80, 80}, 60, UiPalette::Ink, true);
    art.Label(root, "text", setup.promotion.text, {0, -290}, {Card.x - 80, 110}, 36, UiPalette::SoftInk);
    count_ = art.Label(root, "count", "", {0, -430}, {Card.x - 80, 60}, 38, UiPalette::ChoiceOn, true);
    Button* close = art.Pill(root, "ad-close", "Close", "", {Card.x / 2 - 130, Card.y / 2 - 60}, {200, 84},
                             UiPalette::Choice, UiPalette::Ink);
    // The listener holds a handle rather than a bare pointer, so a click arriving after the panel
    // is gone does nothing.
    Handle<HouseAdPanel> self(this);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    if (setup.registerButton) setup.registerButton("ad-close", &close->Object());
    ShowCount();
}

void HouseAdPanel::ShowCount() {
    if (!count_) return;
    // Rounding up keeps the last second visible: 4.2 shows as 5, and 0.3 still as 1.
    if (!rewarded_) count_->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left_))) + " s");
    else count_->SetText(left_ < 0 ? "Reward earned!" : "");
}

void HouseAdPanel::Update() {
    // Checked before rewarded_, which is also true by now and would otherwise return before the
    // closing delay could run.
    if (closing_) {
        closeIn_ -= Time::DeltaTime();
        if (closeIn_ <= 0) Close();
        return;
    }
    if (rewarded_) return;
    left_ -= Time::DeltaTime();
    // The small tolerance stops a rounding remainder from costing one more frame.
    if (left_ <= 1e-4f) {
        // Set before the callback runs, so the reward is paid once.
        rewarded_ = true;
        left_ = -1;
        if (rewardEarned_) rewardEarned_();
        closing_ = true;
        closeIn_ = CloseAfterReward;
    }
    ShowCount();
}

void HouseAdPanel::Close() {
    if (!closed_) return;
    // The callback is moved to a local and the member cleared, so a second Close, such as a tap
    // during the closing delay, stops at the guard above. It runs last, after the panel has been
    // marked for destruction, and no member is used after it.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    Destroy(&Object());
    closed();
}

void HouseAdPanel::Dismiss() {
    // Clearing the callback also turns a later Close into a no-op.
    closed_ = nullptr;
    Destroy(&Object());
}
