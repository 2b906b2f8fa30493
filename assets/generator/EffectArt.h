#pragma once
// Small pictures of the effects: the pill behind a floating score, glowing
// suit particles for the foundation burst and a soft star for touches.

#include "Image.h"

class EffectArt {
public:
    // A gold pill, 180 x 72, behind the "+ 10" text.
    static Image ScoreLabel();
    // A 64 x 64 suit symbol with a coloured glow, for suit 0..3.
    static Image Particle(int suit);
    // A white 64 x 64 four-pointed star with a soft halo (tinted by the game).
    static Image Spark();
};
