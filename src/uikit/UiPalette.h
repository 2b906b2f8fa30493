#pragma once
// The colours and the bold face of the game's screens, shared by the screens,
// the daily challenge and the themes.

#include "engine/core/Color.h"

namespace UiPalette {
constexpr Color Strip{0.02f, 0.07f, 0.05f, 0.55f};
constexpr Color Backdrop{0, 0, 0, 0.55f};
constexpr Color Panel{0.98f, 0.98f, 0.96f, 1};
constexpr Color Shadow{0, 0, 0, 0.28f};
constexpr Color Ink{0.13f, 0.17f, 0.15f, 1};
constexpr Color SoftInk{0.36f, 0.41f, 0.39f, 1};
constexpr Color OnStrip{1, 1, 1, 1};
constexpr Color OnStripSoft{1, 1, 1, 0.72f};
constexpr Color Accent{1.0f, 0.76f, 0.22f, 1};
constexpr Color OnAccent{0.2f, 0.13f, 0.0f, 1};
constexpr Color Choice{0.91f, 0.93f, 0.92f, 1};
constexpr Color ChoiceOn{0.16f, 0.52f, 0.36f, 1};
constexpr Color Winnable{0.45f, 0.9f, 0.55f, 1};
constexpr Color Unwinnable{1.0f, 0.45f, 0.4f, 1};

constexpr const char* Bold = "DejaVuSans-Bold";
}  // namespace UiPalette
