/*
 * Creates the pieces once in Awake and reuses them: OnEnable scatters them and resets the clock,
 * and Update moves them each frame. A piece keeps its own fall, sway, phase and spin until it is
 * scattered again.
 */
#include "screens/WinConfetti.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

float WinConfetti::Random(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random_);
}

void WinConfetti::Awake() {
    for (int i = 0; i < count; ++i) {
        SceneObject* object = SceneObject::Create("confetti", &Object());
        const float size = Random(34, 64);
        object->GetTransform().SetSize({size, size});
        Piece piece;
        piece.image = object->AddComponent<Image>();
        piece.image->SetTouchable(false);
        const size_t n = static_cast<size_t>(i);
        if (!sprites.empty()) piece.image->SetSprite(sprites[n % sprites.size()]);
        if (!colors.empty()) piece.image->SetColor(colors[n % colors.size()]);
        pieces_.push_back(piece);
    }
}

void WinConfetti::OnEnable() {
    clock_ = 0;
    for (Piece& piece : pieces_) Scatter(piece, true);
}

// A piece starts anywhere from one area above the top down to its middle, or
// (when it has fallen out) just above the top.
void WinConfetti::Scatter(Piece& piece, bool anywhere) {
    const float top = area.y / 2;
    // With a height of 2000 the top is at 1000: a first scatter picks a height from 0 to 3000, a
    // restart one from 1040 to 1400.
    piece.at = {Random(-area.x / 2, area.x / 2), anywhere ? Random(0, top + area.y) : top + Random(40, 400)};
    piece.fall = Random(260, 520);
    piece.sway = Random(20, 70);
    piece.phase = Random(0, 6.28f);
    piece.spin = Random(-220, 220);
}

void WinConfetti::Update() {
    const float dt = Time::DeltaTime();
    clock_ += dt;
    for (Piece& piece : pieces_) {
        piece.at.y -= piece.fall * dt;
        // The margin of 80 exceeds the largest piece size of 64, so a piece is out of the area
        // before it jumps back up.
        if (piece.at.y < -area.y / 2 - 80) Scatter(piece, false);
        Transform& place = piece.image->GetTransform();
        const float x = piece.at.x + piece.sway * std::sin(clock_ * 2.2f + piece.phase);
        place.SetLocalPosition({x, piece.at.y, 0});
        // The factor 57.3 turns the phase from radians into degrees.
        place.SetLocalRotation(std::fmod(piece.spin * clock_ + piece.phase * 57.3f, 360.0f));
    }
}
