#pragma once
// The touch effects (effect k uses template k - 1; effect 0 is none):
//   1 sparks    eight white sparks burst from the finger
//   2 confetti  twelve sparks of the four suit colours, flying further
// Both are played by SparkBurst each time an instance is shown.

#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

// spark: the spark picture; particles: the four coloured particles.
std::vector<Template> MakeTouchFxTemplates(SpritePtr spark, std::vector<SpritePtr> particles);
