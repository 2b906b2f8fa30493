#pragma once
// Confetti for the result screen: glowing suits and sparks that fall through
// `area` (centred on the object), swaying and turning, and start again at the
// top when they leave it at the bottom. Each showing scatters them afresh
// above and inside the area, so the screen opens in a shower.

#include <random>
#include <vector>

#include "base/Vector2.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class Image;

class WinConfetti : public Component {
public:
    std::vector<SpritePtr> sprites;  // chosen in turn; a piece without one is a coloured square
    std::vector<Color> colors;
    int count = 48;
    Vector2 area{1080, 2000};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        Image* image = nullptr;
        Vector2 at;
        float fall = 0;   // units per second
        float sway = 0;   // sway amplitude
        float phase = 0;
        float spin = 0;   // degrees per second
    };
    void Scatter(Piece& piece, bool anywhere);
    float Random(float from, float to);

    std::vector<Piece> pieces_;
    std::minstd_rand random_{20240};
    float clock_ = 0;
};
