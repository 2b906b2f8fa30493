// Hand mode: the order of the top row, the cards lying in its slots, the
// waste fan's direction and its measured places.

#include "TableFixture.h"

#include "engine/ui/Button.h"
#include "table/HandMode.h"

namespace {
float X(const SceneObject* object) { return object->GetTransform().Position().x; }

std::vector<const SceneObject*> Children(const SceneObject* parent) {
    std::vector<const SceneObject*> children;
    for (size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->GetChild(i));
    return children;
}
}  // namespace

class HandModeTest : public TableTest {
protected:
    HandMode& Mode() { return *table->Parts().handMode; }
    float Unit() const { return table->Parts().GamePlayCanvas->GetTransform().LocalScale().x; }
    // Switches inside a frame, as the settings switch does, and lets the fan be measured.
    void Switch(bool left) {
        InFrame([this, left] { Mode().ChangeHandMode(left); });
        Frames(2);
    }
    // Everything hand mode can move: the two rows' children and the places of the slots.
    std::pair<std::vector<const SceneObject*>, std::vector<float>> Snapshot() {
        auto order = Children(&Mode().Object());
        for (const SceneObject* child : Children(Mode().WasteGo)) order.push_back(child);
        std::vector<float> places{X(table->Parts().WasteLayout), X(table->Parts().WasteHolder), X(&table->Parts().StockButton->Object()),
                                  X(table->Parts().StocksHolder)};
        for (SceneObject* f : table->Parts().FoundationsLayout) places.push_back(X(f));
        return {order, places};
    }
};

TEST_F(HandModeTest, RightHandedRowReadsFoundationsWasteStock) {
    EXPECT_FALSE(Mode().IsLeftHanded());
    EXPECT_EQ(Children(&Mode().Object()), (std::vector<const SceneObject*>{Mode().FoundationGo, Mode().WasteGo}));
    EXPECT_LT(X(table->Parts().FoundationsLayout[3]), X(table->Parts().WasteLayout));
    EXPECT_LT(X(table->Parts().WasteLayout), X(&table->Parts().StockButton->Object()));
}

TEST_F(HandModeTest, LeftHandedRowMirrorsToStockWasteFoundations) {
    Switch(true);
    EXPECT_TRUE(Mode().IsLeftHanded());
    EXPECT_EQ(Children(&Mode().Object()), (std::vector<const SceneObject*>{Mode().WasteGo, Mode().FoundationGo}));
    EXPECT_EQ(Children(Mode().WasteGo), (std::vector<const SceneObject*>{Mode().StockButtonGo, Mode().WasteLayout}));
    EXPECT_LT(X(&table->Parts().StockButton->Object()), X(table->Parts().WasteLayout));
    EXPECT_LT(X(table->Parts().WasteLayout) + 200 * Unit(), X(table->Parts().FoundationsLayout[0]));
    for (int f = 1; f < 4; ++f) EXPECT_LT(X(table->Parts().FoundationsLayout[f - 1]), X(table->Parts().FoundationsLayout[f])) << f;
    // The stock stays with its holder, the flat waste with the fan's root.
    EXPECT_FLOAT_EQ(X(table->Parts().StocksHolder), X(&table->Parts().StockButton->Object()));
    EXPECT_FLOAT_EQ(X(table->Parts().WasteHolder), X(table->Parts().WasteLayout));
    // The slots keep their height.
    EXPECT_FLOAT_EQ(table->Parts().WasteLayout->GetTransform().Position().y,
                    table->Parts().FoundationsLayout[0]->GetTransform().Position().y);
}

TEST_F(HandModeTest, SwitchingTwiceRestoresTheOrderAndPlacesExactly) {
    const auto before = Snapshot();
    Switch(true);
    EXPECT_NE(Snapshot().second, before.second);
    Switch(false);
    EXPECT_EQ(Snapshot(), before);
    // Choosing the mode already shown changes nothing either.
    Switch(false);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HandModeTest, CardsInTheSlotsFollowAndTheFanStillOpensRight) {
    Show(DeskFrom({"5"}, "1 2 3 6 7", {"0 4", "", "", "9"}, "30 31"));
    Switch(true);
    for (int id : {0, 4})
        EXPECT_FLOAT_EQ(X(&View(id)->Object()), X(table->Parts().FoundationsLayout[0])) << id;
    EXPECT_FLOAT_EQ(X(&View(9)->Object()), X(table->Parts().FoundationsLayout[3]));
    for (int id : {30, 31}) EXPECT_FLOAT_EQ(X(&View(id)->Object()), X(table->Parts().StocksHolder)) << id;
    // Flat waste under the fan's root, then three cards 100 units apart to its right.
    const float slot = X(table->Parts().WasteLayout);
    for (int id : {1, 2}) EXPECT_FLOAT_EQ(X(&View(id)->Object()), slot) << id;
    const int fan[] = {3, 6, 7};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(X(&View(fan[i])->Object()) - slot, 100 * Unit() * static_cast<float>(i), 1e-3) << i;
    EXPECT_TRUE(View(7)->IsTouchable());
}

TEST_F(HandModeTest, FanPlacesAreMeasuredAgainAtTheNewSlot) {
    Switch(true);
    ASSERT_EQ(table->Views().wastePos.size(), 3u);
    const Vector3 slot = table->Parts().WasteLayout->GetTransform().Position();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(table->Views().wastePos[i].x - slot.x, 100 * Unit() * static_cast<float>(i), 1e-3) << i;
        EXPECT_NEAR(table->Views().wastePos[i].y, slot.y, 1e-3) << i;
    }
}

TEST_F(HandModeTest, StockPressAndFoundationDropWorkLeftHanded) {
    Show(DeskFrom({"#20 0"}, "", {}, "30 31 8"));
    Switch(true);
    Tap(ScreenOf(&table->Parts().StockButton->Object()));
    Frames(40);
    EXPECT_EQ(table->CurrentDesk().Waste.size(), 1u);
    Drag(ScreenOf(&View(0)->Object()), ScreenOf(table->Parts().FoundationsLayout[2]));
    Frames(40);
    EXPECT_EQ(View(0)->Object().Parent(), table->Parts().FoundationsLayout[2]);
}
