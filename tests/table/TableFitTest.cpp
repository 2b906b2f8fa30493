// The table fitted to the screen: the steps of a squeezed pile, every card
// on screen and above the footer on every screen shape, cards as large as the
// width allows, a turn of the phone and back, a banner under the footer.

#include <algorithm>

#include "TableFixture.h"

#include "engine/core/Transform.h"
#include "table/TableMetrics.h"
#include "table/TableSteps.h"

namespace {
// Pile 6: six face-down cards under a king-to-three run; the others short.
DeskData LongPileDesk() {
    return DeskFrom({"23", "15", "#27 35", "#29 #33 51", "#31 #37 #41 45", "#39 #43 #47 #49 50",
                     "#1 #5 #9 #13 #17 #21 48 46 40 38 32 30 24 22 16 14 8"});
}

struct ScreenRect {
    float left, top, right, bottom;
};

ScreenRect RectOf(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    const Vector2 half = t.Size() * 0.5f;
    const Vector2 a = Camera::WorldToScreenPoint(t.TransformPoint({-half.x, half.y, 0}));
    const Vector2 b = Camera::WorldToScreenPoint(t.TransformPoint({half.x, -half.y, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Screen pixels per layout unit of the canvases (the 1080 x 1920 reference fitted inside).
float PixelsPerUnit(Vector2 screen) { return std::min(screen.x / 1080, screen.y / 1920); }

std::string ScreenName(Vector2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
}

float FooterTop(Vector2 screen, float raise = 0) {
    return screen.y - (TableMetrics::FooterHeight + raise) * PixelsPerUnit(screen);
}
}  // namespace

// --- The steps of one pile ------------------------------------------------------------------

struct PileCase {
    int unshow, show;
    float room;
    PileSteps expected;
};
class PileStepsTest : public ::testing::TestWithParam<PileCase> {};

TEST_P(PileStepsTest, FullStepsWhileThePileFitsThenFaceUpThenFaceDownThenBoth) {
    const PileCase& c = GetParam();
    const PileSteps steps = TableSteps{60, 120}.ForPile(c.unshow, c.show, c.room);
    EXPECT_FLOAT_EQ(steps.unshow, c.expected.unshow);
    EXPECT_FLOAT_EQ(steps.show, c.expected.show);
    EXPECT_LE(TableMetrics::CardSize.y + c.unshow * steps.unshow + c.show * steps.show, std::max(c.room, 200.0f));
}

INSTANTIATE_TEST_SUITE_P(Rooms, PileStepsTest,
                         ::testing::Values(PileCase{6, 3, 2000, {60, 120}},   // fits
                                           PileCase{6, 3, 920, {60, 120}},    // fits exactly
                                           PileCase{6, 10, 1560, {60, 100}},  // face-up step shortened
                                           PileCase{6, 10, 1000, {40, 56}},   // face-up at its shortest, face-down shortened
                                           PileCase{6, 10, 540, {10, 28}},    // past both shortest: halved together
                                           PileCase{0, 12, 872, {60, 56}},    // no face-down card to squeeze
                                           PileCase{2, 2, 100, {0, 0}},       // no room at all: the cards stack
                                           PileCase{0, 0, 100, {60, 120}}),   // a lone card has no step
                         [](const auto& info) { return "Room" + std::to_string(info.index); });

// --- Every screen shape ------------------------------------------------------------------------

struct ShapeCase {
    Vector2 screen;
    bool widthLimited;  // cards as wide as the screen's width allows
};
class ScreenShapeTest : public TableTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    ScreenShapeTest() : TableTest(GetParam().screen) {}

    void ExpectOnScreenAboveTheFooter(float raise = 0) {
        const Vector2 screen = platform.ScreenSize();
        const float hud = TableMetrics::HudHeight * PixelsPerUnit(screen);
        for (size_t p = 0; p < table->Views().PileList.size(); ++p)
            for (Card* card : table->Views().PileList[p]._list) {
                SCOPED_TRACE(testing::Message() << "pile " << p << " card " << card->cardData.ID << " screen "
                                                << screen.x << "x" << screen.y);
                const ScreenRect r = RectOf(card->Object());
                EXPECT_GE(r.left, 0);
                EXPECT_LE(r.right, screen.x);
                EXPECT_GE(r.top, hud);
                EXPECT_LE(r.bottom, FooterTop(screen, raise));
            }
    }
};

TEST_P(ScreenShapeTest, ALongPileIsSqueezedAboveTheFooterAndShortOnesKeepTheFullSteps) {
    Show(LongPileDesk());
    ExpectOnScreenAboveTheFooter();
    // The long pile keeps readable steps; the short ones are not squeezed.
    for (Card* card : table->Views().PileList[6]._list) {
        if (!card->ChildCard()) continue;
        if (card->LayoutState() == 1) EXPECT_GE(card->PileStep(), TableMetrics::ShortestUnshowStep);
        else EXPECT_GE(card->PileStep(), TableMetrics::ShortestShowStep);
    }
    const TableSteps full = table->Steps();
    for (size_t p = 0; p < 6; ++p)
        for (Card* card : table->Views().PileList[p]._list)
            EXPECT_FLOAT_EQ(card->PileStep(), card->LayoutState() == 1 ? full.UnshowPaddingtop : full.ShowPaddingtop);
}

TEST_P(ScreenShapeTest, CardsAreAsWideAsTheWidthAllowsUnlessTheHeightIsShort) {
    Show(LongPileDesk());
    const Vector2 screen = platform.ScreenSize();
    const float widthLimited = TableMetrics::CardSize.x * screen.x / TableMetrics::ReferenceSize.x;
    const ScreenRect card = RectOf(View(48)->Object());
    if (GetParam().widthLimited) EXPECT_NEAR(card.right - card.left, widthLimited, widthLimited * 0.02f);
    else EXPECT_LT(card.right - card.left, widthLimited * 0.8f);
    // The table stands centred across the screen.
    const ScreenRect first = RectOf(*table->Parts().PilesLayout[0]), last = RectOf(*table->Parts().PilesLayout[6]);
    EXPECT_NEAR(first.left, screen.x - last.right, 1);
}

TEST_P(ScreenShapeTest, ABannerUnderTheFooterLiftsTheLongPile) {
    Show(LongPileDesk());
    screens.footerRaise = 150;
    Frames(2);
    ExpectOnScreenAboveTheFooter(150);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(ShapeCase{{1080, 2340}, true},    // tall phone, 9:19.5
                                           ShapeCase{{1080, 1920}, true},    // phone, 9:16
                                           ShapeCase{{1536, 2048}, true},    // tablet, 3:4
                                           ShapeCase{{1920, 1080}, false},   // landscape, 16:9
                                           ShapeCase{{2340, 1080}, false},   // tall phone turned
                                           ShapeCase{{390, 844}, true}),     // a phone's CSS pixels
                         [](const auto& info) { return ScreenName(info.param.screen); });

// --- Turning the phone ----------------------------------------------------------------------------

class TurnTest : public TableTest {
protected:
    TurnTest() : TableTest({1080, 2340}) {}

    std::vector<ScreenRect> Rects() const {
        std::vector<ScreenRect> rects;
        for (const Card* card : table->Views().cardsList) rects.push_back(RectOf(card->Object()));
        return rects;
    }
};

TEST_F(TurnTest, TurningToLandscapeAndBackKeepsEveryCardOnScreenAndTheDeskAsItWas) {
    Show(LongPileDesk());
    const std::string desk = Desk();
    const std::vector<ScreenRect> before = Rects();

    platform.SetScreenSize({2340, 1080});
    Frames(2);
    for (const ScreenRect& r : Rects()) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, 2340);
        EXPECT_LE(r.bottom, FooterTop({2340, 1080}));
    }
    // The waste fan's places are measured again for the new table.
    EXPECT_NEAR(table->Views().wastePos[0].x, table->Parts().WasteLayout->GetTransform().Position().x, 1e-4);

    platform.SetScreenSize({1080, 2340});
    Frames(2);
    const std::vector<ScreenRect> after = Rects();
    for (size_t id = 0; id < after.size(); ++id) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(after[id].left, before[id].left, 0.5f);
        EXPECT_NEAR(after[id].top, before[id].top, 0.5f);
        EXPECT_NEAR(after[id].bottom, before[id].bottom, 0.5f);
    }
    EXPECT_EQ(Desk(), desk);
}

TEST_F(TurnTest, AGhostOnALongPileIsPlacedAsTheCardThatWillLandThere) {
    Show(LongPileDesk());
    Card* three = View(8);
    const float lastBottom = RectOf(three->Object()).bottom;
    InFrame([&] { table->Parts().GhostCard->SetParent(&three->Object()); });
    Frames(1);
    const ScreenRect ghost = RectOf(*table->Parts().GhostCard);
    EXPECT_LE(ghost.bottom, FooterTop({1080, 2340}));
    EXPECT_NEAR(ghost.bottom, lastBottom, 1);  // the pile made room for one more card
}
