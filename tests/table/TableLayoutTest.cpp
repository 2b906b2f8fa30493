// Showing a desk as card views: chains, layout states, input flags, the waste
// fan, the steps by aspect, the stock sprite and the rebuild from the views.

#include "TableFixture.h"

#include "base/JsonRecord.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "runtime/TvnPrefabPool.h"

// A # in the desk text marks a face-down card. The three face-down cards take layout state 1 and
// the two face-up ones state 2. Both face-up cards can be picked up, but only the last accepts a
// drop.
TEST_F(TableTest, PileOfThreeDownTwoUpChainsWithStatesAndFlags) {
    Show(DeskFrom({"#8 #12 #16 21 18"}));
    const int ids[] = {8, 12, 16, 21, 18};
    const int states[] = {1, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        Card* view = View(ids[i]);
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(view->LayoutState(), states[i]);
        EXPECT_EQ(view->IsTouchable(), i >= 3);
        EXPECT_EQ(view->ShowsFront(), i >= 3);
        EXPECT_EQ(view->IsDropTarget(), i == 4);
        // The first card hangs from the pile's slot and each later one from the card before it, so
        // moving one card's object carries along whatever lies on it.
        SceneObject* expectedParent = i == 0 ? table->Parts().PilesLayout[0] : &View(ids[i - 1])->Object();
        EXPECT_EQ(view->Object().Parent(), expectedParent);
    }
    // The chain fans down by the short step under face-down cards, the long one under face-up ones.
    const float y0 = View(8)->Object().GetTransform().LocalPosition().y;
    // Each offset is relative to the parent card, so it does not add up along the pile: 12 lies on
    // the face-down 8 and sits 60 lower, 18 lies on the face-up 21 and sits 120 lower.
    EXPECT_FLOAT_EQ(View(12)->Object().GetTransform().LocalPosition().y, -60.0f);
    EXPECT_FLOAT_EQ(View(18)->Object().GetTransform().LocalPosition().y, -120.0f);
    EXPECT_FLOAT_EQ(y0, 0.0f);
    EXPECT_EQ(table->Views().PileList[0]._list.size(), 5u);
}

struct WasteCase {
    std::string waste;
    // How many of the oldest waste cards lie flat on WasteHolder. The rest, at most three, form
    // the chain that starts at WasteLayout.
    size_t flat;
};
class WasteFanTest : public TableTest, public ::testing::WithParamInterface<WasteCase> {};

TEST_P(WasteFanTest, AtMostThreeFanFromTheWasteSlotAndOnlyTheTopIsTouchable) {
    Show(DeskFrom({}, GetParam().waste));
    const auto& waste = table->Views().Waste;
    const size_t flat = GetParam().flat;
    for (size_t i = 0; i < waste.size(); ++i) {
        SCOPED_TRACE(i);
        SceneObject* parent = waste[i]->Object().Parent();
        if (i < flat) EXPECT_EQ(parent, table->Parts().WasteHolder);
        else if (i == flat) EXPECT_EQ(parent, table->Parts().WasteLayout);
        else EXPECT_EQ(parent, &waste[i - 1]->Object());
        EXPECT_EQ(waste[i]->IsTouchable(), i + 1 == waste.size());
        EXPECT_TRUE(waste[i]->ShowsFront());
    }
    // The canvas scale turns layout units into world units. The last of three fanned cards is two
    // steps of 100 from the slot, hence 200, and flat cards below the fan do not shift it. This
    // holds for rows with at least three waste cards.
    const float x = waste.back()->Object().GetTransform().Position().x;
    const float slot = table->Parts().WasteLayout->GetTransform().Position().x;
    const float unit = table->Parts().GamePlayCanvas->GetTransform().LocalScale().x;
    EXPECT_NEAR(x - slot, 200 * unit, 1e-4);
}

// Five cards leave 5 - 3 = 2 flat, while three cards all belong to the fan.
INSTANTIATE_TEST_SUITE_P(Fans, WasteFanTest,
                         ::testing::Values(WasteCase{"1 2 3", 0}, WasteCase{"1 2 3 5 6", 2}));

// The fixture has already made the views and run a frame, so the three places can be read without
// showing a desk. They lie 0, 100 and 200 canvas units right of the slot, at its height.
TEST_F(TableTest, WastePlacesAreMeasuredOnceTheViewsExist) {
    ASSERT_EQ(table->Views().wastePos.size(), 3u);
    const Vector3 slot = table->Parts().WasteLayout->GetTransform().Position();
    const float unit = table->Parts().GamePlayCanvas->GetTransform().LocalScale().x;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(table->Views().wastePos[i].x - slot.x, 100 * unit * static_cast<float>(i), 1e-4) << i;
        EXPECT_NEAR(table->Views().wastePos[i].y, slot.y, 1e-4) << i;
    }
}

// Unlike a pile, a foundation does not fan, and its covered cards stay touchable and remain drop
// targets.
TEST_F(TableTest, FoundationCardsStackExactlyOnTheirSlotAndAreTargets) {
    Show(DeskFrom({}, "", {"", "1 5 9"}));
    for (int id : {1, 5, 9}) {
        EXPECT_EQ(View(id)->Object().Parent(), table->Parts().FoundationsLayout[1]);
        EXPECT_EQ(View(id)->Object().GetTransform().LocalPosition(), Vector3{});
        EXPECT_TRUE(View(id)->IsTouchable());
        EXPECT_TRUE(View(id)->IsDropTarget());
    }
}

// Rebuilding the desk from the views must lose nothing, so this desk mixes face-down cards, an
// empty pile, a waste longer than the fan, a foundation and a stock.
TEST_F(TableTest, TheViewsShowTheShownDesk) {
    const DeskData desk = DeskFrom({"#8 #12 21", "", "48 43"}, "1 2 3 5 6", {"0 4"}, "30 31 32");
    Show(desk);
    EXPECT_EQ(ToJsonLine(table->ViewsDesk()), ToJsonLine(desk));
}

TEST_F(TableTest, ShownDeskSharesItsCardRecords) {
    DeskData desk = DeskFrom({"#8 21"});
    table->LoadLvFormDeskData(desk);
    // The change is made through the test's own desk after loading. The table sees it because
    // loading shares the card records, so whoever edits a loaded desk also edits the one on the
    // table.
    desk.Piles[0]->_list[0]->status = cardStatus::topOfPile;
    EXPECT_EQ(table->CurrentDesk().Piles[0]->_list[0]->status, cardStatus::topOfPile);
}

TEST_F(TableTest, SharedDeskIsTheSessionRecordFromThenOn) {
    Show(DeskFrom({"21"}));
    table->ShareDeskWith(session.game.deskData);
    // The addresses are compared, not the contents: the table now works directly on the session's
    // desk. The 21 shown earlier is carried into it, and the next load fills the same object.
    EXPECT_EQ(&table->CurrentDesk(), &session.game.deskData);
    ASSERT_EQ(session.game.deskData.Piles[0]->_list.size(), 1u);
    Show(DeskFrom({"22"}));
    EXPECT_EQ(session.game.deskData.Piles[0]->_list[0]->ID, 22);
}

// With cards in the stock the sprite is back. With none it is empty while a recycle is possible
// and block when it is not: one waste card in draw one would only come round again, and Vegas
// allows no recycle in draw one.
TEST_F(TableTest, StockButtonShowsWhatAPressWouldDo) {
    Show(DeskFrom({}, "", {}, "30 31"));
    table->ApplyStockImage();
    EXPECT_EQ(table->StockImageName(), "back");
    Show(DeskFrom({}, "1 2 3 5 6"));
    table->ApplyStockImage();
    EXPECT_EQ(table->StockImageName(), "empty");
    Show(DeskFrom({}, "1"));
    table->ApplyStockImage();
    EXPECT_EQ(table->StockImageName(), "block");
    session.game.ModeStates = gamesModeState::Vegas;
    Show(DeskFrom({}, "1 2 3 5 6"));
    table->ApplyStockImage();
    EXPECT_EQ(table->StockImageName(), "block");
}

TEST_F(TableTest, CopyOfARunChainsOnePooledCopyPerCardAndAllGoBack) {
    Show(DeskFrom({"#8 21 18 15"}));
    // The last argument is the number of cards carried along: 18 and 15 follow 21. The copy has ID
    // -1, so it cannot pass for one of the desk's cards.
    Card* copy = table->SpawnCard(View(21), false, false, table->Parts().DragHolder,
                                  View(21)->Object().GetTransform().Position(), 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->cardData.ID, -1);
    EXPECT_EQ(copy->CarriedCount(), 2);
    EXPECT_EQ(copy->CardImage->GetSprite(), View(21)->CardImage->GetSprite());
    EXPECT_EQ(copy->ChildCard()->CardImage->GetSprite(), View(18)->CardImage->GetSprite());
    // The links are collected before the copy is handed back, so that each object of the chain can
    // still be checked afterwards.
    std::vector<SceneObject*> chain{&copy->Object(), &copy->ChildCard()->Object(),
                                    &copy->ChildCard()->ChildCard()->Object()};
    table->DeSpawnCard(copy);
    for (SceneObject* object : chain) EXPECT_EQ(table->Parts().GamePlayPrefabPool->GetState(object), SpawnState::Despawned);
}

struct AspectCase {
    Vector2 screen;
    int unshow;
    int show;
    float scale;
};
class AspectTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectTest, StepsFollowTheAspectAndTheTableIsAsWideAsTheWidthAndHeightAllow) {
    // The screen size has to reach the constructor before the table is built, so the test makes
    // its own fixture. Deriving gives access to the protected constructor and table, and TestBody
    // must be defined because it is pure virtual in the test base class.
    struct Fixture : TableTest {
        explicit Fixture(Vector2 screen) : TableTest(screen) {}
        void TestBody() override {}
        GameManager* Table() const { return table; }
    } fixture(GetParam().screen);
    GameManager* table = fixture.Table();
    EXPECT_EQ(table->Steps().UnshowPaddingtop, GetParam().unshow);
    EXPECT_EQ(table->Steps().ShowPaddingtop, GetParam().show);
    EXPECT_FLOAT_EQ(table->Parts().gameplayTranform->GetTransform().LocalScale().x, GetParam().scale);
    EXPECT_FLOAT_EQ(table->Parts().cinematicTranform->GetTransform().LocalScale().y, GetParam().scale);
}

// The first two scales are the width over 1080, about 1.333 and 1. The landscape one is 1540 /
// 1130, about 1.363.
INSTANTIATE_TEST_SUITE_P(Screens, AspectTest,
                         ::testing::Values(AspectCase{{1440, 1920}, 45, 110, 1440.0f / 1080},  // the width decides
                                           AspectCase{{1080, 2160}, 60, 120, 1.0f},
                                           // Landscape: the height between the strips decides.
                                           AspectCase{{1920, 1080}, 45, 110, (1920.0f - 180 - 200) / 1130}),
                         [](const auto& info) { return "Screen" + std::to_string(info.index); });
