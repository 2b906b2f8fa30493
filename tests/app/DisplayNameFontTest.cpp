// Every character a display name may hold is drawn by the game's fonts, and
// a name of LeaderBoardUI::FittingCharacters of the widest of them fits the
// board row's name box and the name button at their type sizes.

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include "engine/sdl/SdlRenderDevice.h"
#include "model/DisplayName.h"
#include "screens/LeaderBoardUI.h"

namespace {
constexpr int Size = 100;  // pixels a unit of type size

struct Font {
    explicit Font(const std::string& name) : font(TTF_OpenFont(SdlRenderDevice::FontFile(name).c_str(), Size)) {}
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
    TTF_Font* font;
};

// The widest advance among the characters names may hold, in type sizes; 0 when one is missing.
double WidestShown(const std::string& face) {
    Font font(face);
    EXPECT_NE(font.font, nullptr) << face;
    if (!font.font) return 0;
    int widest = 0;
    for (char32_t code = 0; code < 0x800; ++code) {
        if (!DisplayName::IsShown(code)) continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font.font, code)) << face << " lacks U+" << std::hex << static_cast<unsigned>(code);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(font.font, code, &minX, &maxX, &minY, &maxY, &advance);
        widest = std::max(widest, advance);
    }
    return static_cast<double>(widest) / Size;
}
}  // namespace

TEST(DisplayNameFont, EveryShownCharacterIsDrawnAndTenOfTheWidestFit) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // Both in plain type at 36: the row's name box is 480 units wide, the name button 416.
    const double widest = LeaderBoardUI::FittingCharacters * WidestShown("DejaVuSans") * 36;
    EXPECT_LE(widest, 416);
    TTF_Quit();
}
