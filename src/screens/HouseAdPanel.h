#pragma once
// A house advert shown over the whole screen: one of the game's own
// promotions on a card, with a close button ("ad-close"). As a rewarded
// video it counts down `rewardSeconds`, reports the reward when the count
// ends and closes itself a moment later; closed before that, it earns
// nothing. The panel destroys itself when it closes.

#include <functional>
#include <string>

#include "engine/core/Component.h"

class SceneObject;
class Text;

struct HousePromotion {
    std::string title;
    std::string text;
    std::string icon;  // a "ui/icon_<name>" picture
};

class HouseAdPanel : public Component {
public:
    static constexpr float CloseAfterReward = 0.5f;

    struct Setup {
        SceneObject* canvas = nullptr;
        HousePromotion promotion;
        float rewardSeconds = 0;  // 0: an interstitial
        std::function<void()> rewardEarned;
        std::function<void()> closed;
        std::function<void(const std::string& name, SceneObject* button)> registerButton;
    };

    static HouseAdPanel* Open(const Setup& setup);

    void Close();
    // Takes the panel away without reporting it closed (its ad is gone).
    void Dismiss();
    float SecondsLeft() const { return left_; }

    void Update() override;

private:
    void Build(const Setup& setup);
    void ShowCount();

    std::function<void()> rewardEarned_;
    std::function<void()> closed_;
    Text* count_ = nullptr;
    float left_ = 0;
    bool rewarded_ = false;
    bool closing_ = false;
    float closeIn_ = 0;
};
