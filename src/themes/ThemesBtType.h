#pragma once
// The four kinds of decoration on the themes screen, with the values the
// records store.

#include <cstdint>

enum class ThemesBtType : std::int32_t { Cardback = 0, CardFace = 1, BG = 2, Effect = 3 };
