#pragma once
// Sizes and places of the table in layout units of the table canvas (a
// 1080 x 1920 portrait reference, origin at the centre, y up). The top row
// holds the four foundations on the left and the waste fan and the stock on
// the right (mirrored in left-handed mode); the seven piles hang below it. The
// strips above the top row and below the piles are left free for the HUD and
// the footer buttons.

#include "base/Vector2.h"

namespace TableMetrics {
constexpr Vector2 ReferenceSize{1080, 1920};
constexpr Vector2 CardSize{140, 200};
constexpr float HudHeight = 160;
constexpr float FooterHeight = 200;

// Piles: seven columns with eight equal gaps across the width.
constexpr float PileGap = (ReferenceSize.x - 7 * CardSize.x) / 8;
constexpr float PileX(int pile) { return -ReferenceSize.x / 2 + PileGap + CardSize.x / 2 + pile * (CardSize.x + PileGap); }

// Top row, just below the HUD strip (TopMargin screen units from the top edge
// whatever the table's scale). The waste fan needs room for three cards 100
// units apart, so the foundations sit a little closer than the piles.
constexpr float TopMargin = HudHeight + 20;
constexpr float TopRowY = ReferenceSize.y / 2 - TopMargin - CardSize.y / 2;
// The top of the top row, above the table root's centre.
constexpr float TopRowTop = TopRowY + CardSize.y / 2;
constexpr float FoundationStep = 143;
constexpr float FoundationX(int foundation) { return -465 + foundation * FoundationStep; }
constexpr float WasteX = 112;
constexpr float StockX = 460;
constexpr float WasteFanStep = 100;
constexpr float RowGap = 40;
constexpr float PileRowY = TopRowY - CardSize.y - RowGap;

// The top row as nested rows (hand mode reorders them): the foundations'
// group, then the waste group of the fan's slot (room for three fanned cards)
// and the stock's slot. The widths and gaps give the places above in the
// right-handed order; the left-handed order mirrors them.
constexpr float TopRowLeft = FoundationX(0) - CardSize.x / 2;
constexpr float TopRowRight = StockX + CardSize.x / 2;
constexpr float TopRowWidth = TopRowRight - TopRowLeft;
constexpr float TopRowCentreX = (TopRowLeft + TopRowRight) / 2;
constexpr float FoundationGap = FoundationStep - CardSize.x;
constexpr float FoundationsWidth = 3 * FoundationStep + CardSize.x;
constexpr float WasteSlotWidth = 2 * WasteFanStep + CardSize.x;
constexpr float TopRowGap = (WasteX - CardSize.x / 2) - (FoundationX(3) + CardSize.x / 2);
constexpr float StockGap = (StockX - CardSize.x / 2) - (WasteX - CardSize.x / 2 + WasteSlotWidth);
constexpr float WasteGroupWidth = WasteSlotWidth + StockGap + CardSize.x;
// The first fan card's place inside the waste slot.
constexpr float WasteInSlotX = -WasteSlotWidth / 2 + CardSize.x / 2;

// Full vertical steps of a pile by screen aspect (width / height).
constexpr float WideAspect = 0.62f;
// The shortest steps a squeezed pile keeps while it can: the face-up step
// still shows a card's index (rank and suit in its top 50 units), the
// face-down one a sliver of the back.
constexpr float ShortestShowStep = 56;
constexpr float ShortestUnshowStep = 20;
// Room kept between a pile's last card and the footer strip.
constexpr float FooterMargin = 10;

// The table is as wide as the screen allows while its height between the
// strips still holds the top row and, at the shortest steps, a long pile:
// six cards face down under a king-to-three run (a longer one is squeezed
// further).
constexpr float LongPileUnshowSteps = 6;
constexpr float LongPileShowSteps = 10;
constexpr float LongPile = CardSize.y + LongPileUnshowSteps * ShortestUnshowStep + LongPileShowSteps * ShortestShowStep;
constexpr float TableHeight = CardSize.y + RowGap + LongPile + FooterMargin;
}  // namespace TableMetrics

// The object layer every drop target of the table lives on, and the tags
// that tell the kinds of drop target apart.
namespace TableTags {
constexpr const char* CardLayerName = "Card";
constexpr const char* Card = "Card";
constexpr const char* Pile = "Pile";
constexpr const char* Foundation = "Foundation";
constexpr const char* Waste = "Waste";
}  // namespace TableTags
