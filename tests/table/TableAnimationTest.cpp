// The deal, the floating score, the hint demonstration and its interruption.

#include "TableFixture.h"

#include <numeric>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GamePlayTool.h"
#include "model/HintSearch.h"
#include "runtime/TvnPrefabPool.h"
#include "table/TouchFxManager.h"

namespace {
// Lists ids 0 to 51 in order, so the deal is the same on each run and a card can be found by its
// id.
DeskData StandardDeal() {
    std::vector<int> code(52);
    std::iota(code.begin(), code.end(), 0);
    return GamePlayTool::MakeDeskData(code);
}
}  // namespace

TEST_F(TableTest, NewDealTakesTheDrawPickResetsTheGameAndBlocksInputMeanwhile) {
    screens.draw1Pick = false;
    table->LoadNewLV(StandardDeal(), false);
    EXPECT_FALSE(session.drawOne);
    // Front rather than a search: starting the new game has to be the first call the session
    // records.
    EXPECT_EQ(session.calls.front(), "NewGame");
    // Checked before a frame has run, so the block comes from LoadNewLV itself and leaves no gap
    // for a touch.
    EXPECT_TRUE(screens.blocked);
    Frames(60);
    EXPECT_FALSE(screens.blocked);
    EXPECT_EQ(screens.Calls("Sound NewDeal").size(), 1u);

    // The pick now differs from the session's mode, so drawOne staying false shows that passing
    // true deals without taking the pick over.
    screens.draw1Pick = true;
    table->LoadNewLV(StandardDeal(), true);
    EXPECT_FALSE(session.drawOne);
}

// A slow device (15 frames a second) deals the cards each long frame stood
// for: the deal takes about as long as at 60, not a frame per card.
class SlowFramesTable : public TableTest {
protected:
    SlowFramesTable() : TableTest({1080, 1920}, 1.0f / 15.0f) {}
};

TEST_F(SlowFramesTable, ADealLastsAboutAsLongAsAtSixtyFramesASecond) {
    const DeskData deal = StandardDeal();
    table->LoadNewLV(deal, false);
    int frames = 0;
    // The cap ends the loop if the deal never unblocks; 100 / 15 is about 6.7 seconds, so the test
    // then fails instead of hanging.
    while (screens.blocked && frames < 100) {
        Frames(1);
        ++frames;
    }
    // Below 1.2 seconds means at most 17 long frames. Dealing the 28 pile cards one per frame
    // would need at least 28 / 15, about 1.87 seconds.
    EXPECT_LT(frames / 15.0, 1.2) << frames << " frames";
    // Catching up may launch several cards in one frame, but it may not leave one of them hidden.
    for (const PileRef& pile : deal.Piles)
        for (const CardRef& record : pile->_list) EXPECT_TRUE(View(record->ID)->ImageShown()) << record->ID;
}

// Seven rows for a seventh pile of seven: the last card to leave the stock is
// the top of pile 6, and only the top card of each pile lands face up.
TEST_F(TableTest, DealFliesSevenRowsAndTurnsOnlyEachPilesTopCard) {
    const DeskData deal = StandardDeal();
    table->LoadNewLV(deal, false);
    Card* last = View(deal.Piles[6]->_list.back()->ID);
    Frames(1);
    ASSERT_FALSE(last->ImageShown());
    // Starts at 1 because one frame has already run. The 28 pile cards count from k = 0, so the
    // last one, k = 27, shows in frame 30.
    int frames = 1;
    while (!last->ImageShown() && frames < 60) {
        Frames(1);
        ++frames;
    }
    // Frame 1 lays the desk out, frame 2 lifts the tableau, card k leaves in frame 3 + k.
    EXPECT_EQ(frames, 3 + 27);
    for (const PileRef& pile : deal.Piles)
        for (const CardRef& record : pile->_list) EXPECT_TRUE(View(record->ID)->ImageShown()) << record->ID;

    // The last card has only just left the stock; these frames let it land and the input block
    // lift.
    Frames(30);
    EXPECT_FALSE(screens.blocked);
    for (size_t p = 0; p < deal.Piles.size(); ++p) {
        const auto& pile = deal.Piles[p]->_list;
        for (size_t i = 0; i < pile.size(); ++i) {
            Card* view = View(pile[i]->ID);
            SCOPED_TRACE(pile[i]->ID);
            EXPECT_EQ(view->ShowsFront(), i + 1 == pile.size());
            // A pile is a chain of parents: the first card hangs on the slot and each later one on
            // the card before it, so moving a card carries those on top of it.
            EXPECT_EQ(view->Object().Parent(), i == 0 ? table->Parts().PilesLayout[p] : &View(pile[i - 1]->ID)->Object());
            // With cards nested like this, a scale left over from the flight would multiply along
            // the rest of the pile.
            EXPECT_FLOAT_EQ(view->Object().GetTransform().LocalScale().x, 1.0f);
        }
    }
}

TEST_F(TableTest, ScoreLabelReadsPlusPointsAndReturnsToItsPool) {
    Show(DeskFrom({"21"}));
    animations->ShowScore(10, View(21));
    Frames(1);
    ASSERT_EQ(animations->HintHolder->ChildCount(), 1u);
    SceneObject* label = animations->HintHolder->GetChild(0);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "+ 10");
    Frames(60);
    // The label is handed back for reuse, so the pool still knows the object and can report its
    // state.
    EXPECT_EQ(table->Parts().GamePlayPrefabPool->GetState(label), SpawnState::Despawned);
}

// Pile 0's 8 on pile 1's 9, pile 2's ace to a foundation, and the waste 8 on the 9.
DeskData ThreeHintMoves() { return DeskFrom({"#40 28", "#41 34", "#42 0"}, "29"); }

TEST_F(TableTest, HintAnnouncesEachMoveInTurnAndCleansUp) {
    Show(ThreeHintMoves());
    const auto hint = table->GetHint();
    ASSERT_EQ(hint.size(), 3u);
    animations->HintAnimation(hint);
    EXPECT_TRUE(animations->isHint);
    // Long enough for all three moves; the exact list below also shows that the hint does not
    // start over.
    Frames(240);
    EXPECT_EQ(screens.Calls("Announce"),
              (std::vector<std::string>{"Announce Move 1 of 3", "Announce Move 2 of 3", "Announce Move 3 of 3"}));
    EXPECT_FALSE(animations->isHint);
    EXPECT_TRUE(animations->CardHintList.empty());
    EXPECT_FALSE(animations->GlowParent->ActiveSelf());
}

TEST_F(TableTest, TouchDuringAHintRemovesCopiesAndGlowAndUnblocksAFrameLater) {
    Show(ThreeHintMoves());
    animations->HintAnimation(table->GetHint());
    Frames(10);
    ASSERT_EQ(animations->CardHintList.size(), 1u);
    // Keeps the object itself, because the list that leads to it is emptied by the touch and the
    // pool is asked about it afterwards.
    SceneObject* copy = &animations->CardHintList[0]->Object();
    EXPECT_TRUE(animations->GlowParent->ActiveSelf());
    platform.InjectPointerDown({10, 10});
    Frames(1);
    EXPECT_FALSE(animations->isHint);
    EXPECT_TRUE(animations->CardHintList.empty());
    EXPECT_FALSE(animations->GlowParent->ActiveSelf());
    EXPECT_EQ(table->Parts().GamePlayPrefabPool->GetState(copy), SpawnState::Despawned);
    // Cleaning up and unblocking are two steps: the frame that takes the press removes the copy
    // and glow, and the next one unblocks.
    EXPECT_TRUE(screens.Calls("Unblock").empty()) << testing::PrintToString(screens.calls);
    Frames(1);
    EXPECT_EQ(screens.Calls("Unblock").size(), 1u);
    platform.InjectPointerUp({10, 10});
    // Sixty more frames bring no second announcement, so moves 2 and 3 were dropped and not merely
    // delayed.
    Frames(60);
    EXPECT_EQ(screens.Calls("Announce").size(), 1u);
}

TEST_F(TableTest, StockHintWithEmptyStockGlowsOnTheStockButton) {
    Show(DeskFrom({"#8 21"}, "1 2 3 5"));
    // An empty move list asks for the stock hint. With no stock and four waste cards, that is the
    // recycle message and a glow, not a flying copy.
    animations->HintAnimation({});
    Frames(2);
    EXPECT_EQ(screens.Calls("Announce"), (std::vector<std::string>{"Announce Recycle remaining cards"}));
    EXPECT_TRUE(animations->GlowParent->ActiveSelf());
    EXPECT_EQ(animations->GlowParent->GetTransform().Position(),
              table->Parts().StockBtImage->Object().GetTransform().Position());
    Frames(60);
    EXPECT_FALSE(animations->isHint);
    EXPECT_FALSE(animations->GlowParent->ActiveSelf());
}

TEST_F(TableTest, TouchEffectPoolIsAddedOnceAndEffectZeroShowsNothing) {
    auto* fx = FindObjectOfType<TouchFxManager>();
    ASSERT_NE(fx, nullptr);
    fx->TouchFx.push_back(Template("Sparkle", [](SceneObject&) {}));
    fx->SetFx(1);
    // Choosing the same effect again has to find the pool added the first time, or the count below
    // would be 2.
    fx->SetFx(1);
    auto* pools = fx->Object().GetComponent<TvnPrefabPool>();
    EXPECT_EQ(pools->PoolContents().size(), 1u);
    // Zero stands for no effect, so it clears the chosen pool instead of picking an entry.
    fx->SetFx(0);
    EXPECT_FALSE(fx->currentPoolIdentifier.has_value());
}

struct StockHintCase {
    std::string waste;
    bool ontoLastWasteCard;
};
class StockHintTest : public TableTest, public ::testing::WithParamInterface<StockHintCase> {};

// The face-down copy flies from the stock button to where the next turned
// card would lie: the first fan place, or the last waste card.
TEST_P(StockHintTest, StockDrawHintFliesAFaceDownCopyToTheWaste) {
    // Two stock cards make this a draw; with an empty stock the hint would ask for a recycle
    // instead.
    Show(DeskFrom({"#8 21"}, GetParam().waste, {}, "30 31"));
    InFrame([this] { animations->HintAnimation({}); });
    Frames(40);
    ASSERT_EQ(animations->CardHintList.size(), 1u);
    Card* copy = animations->CardHintList[0];
    // Showing the back keeps the hint from giving away the card about to be turned.
    EXPECT_EQ(copy->CardImage->GetSprite(), table->CardBack());
    SceneObject* target = GetParam().ontoLastWasteCard ? &table->Views().Waste.back()->Object() : table->Parts().WasteLayout;
    const Vector3 at = copy->Object().GetTransform().Position(), expected = target->GetTransform().Position();
    // Only x and y are compared; depth is not part of what this test promises.
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_EQ(screens.Calls("Announce"), (std::vector<std::string>{"Announce Move 1 of 1"}));
}

// An empty waste has no last card, so the copy goes to the slot; with "1 2 3 5 6" it goes to card
// 6.
INSTANTIATE_TEST_SUITE_P(Wastes, StockHintTest,
                         ::testing::Values(StockHintCase{"", false}, StockHintCase{"1 2 3 5 6", true}));
