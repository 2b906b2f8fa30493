// Card touch through the engine's pointer events: drops by kind of target,
// taps to the first legal move, and the shake of a card without one.

#include "TableFixture.h"

#include <functional>

namespace {
// Compares x and y only, to a thousandth of a unit; a difference in z passes unnoticed.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// cardsList is indexed by card ID, so a view is found whatever pile its card lies in. In the cases
// below an ID reads as rank times four plus suit: 21 is 5 * 4 + 1, a six, and 18 is 4 * 4 + 2, a
// five. Suits 0 and 1 share a colour there, as 16 is refused on 21 while 18 is taken.
SceneObject* CardView(GameManager& t, int id) { return &t.Views().cardsList[static_cast<size_t>(id)]->Object(); }
}  // namespace

struct DropCase {
    const char* name;
    // Desk and target are functions because the cases are built when the tests are registered,
    // before a fixture has made a table; they run inside the test body.
    std::function<DeskData()> desk;
    int card;
    // Where the finger lets go: a card's view or a slot.
    std::function<SceneObject*(GameManager&)> target;
    // True means the desk must change and leave exactly one snapshot in the history; false means
    // neither may happen.
    bool accepted;
    // Counted as exactly one call, so a sound played twice fails as well.
    const char* sound;
};
class DropTest : public TableTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, DropIsTakenOnlyByATargetThatAccepts) {
    // The desk has to be shown before the drag, since both end points are read from the laid-out
    // objects.
    Show(GetParam().desk());
    const std::string before = Desk();
    const Vector2 from = ScreenOf(&View(GetParam().card)->Object());
    Drag(from, ScreenOf(GetParam().target(*table)));
    // Gives the card time to settle before the desk and the views are compared.
    Frames(30);
    EXPECT_EQ(Desk() != before, GetParam().accepted) << Desk();
    EXPECT_EQ(session.game.deskDatahistory.size(), GetParam().accepted ? 1u : 0u);
    EXPECT_EQ(screens.Calls(GetParam().sound).size(), 1u);
    // The desk and the views agree after the drop.
    EXPECT_EQ(ToJsonLine(table->ViewsDesk()), Desk());
}


// Several cases come in pairs that differ in one fact: ace 2 may go to the empty foundation and
// two 6 may not, king 48 may go to the empty pile and queen 44 may not. In RunOnAFoundationCard 8
// would follow 4 in its suit, but 7 lies on it, and a run of two is refused. The last waste card
// listed, 18, is the one on top. Case names become test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Targets, DropTest,
    ::testing::Values(
        DropCase{"NextOfSuitOnAFoundationCard", [] { return DeskFrom({"21 4"}, "", {"0"}); }, 4,
                 [](GameManager& t) { return CardView(t, 0); }, true, "Sound Foundation"},
        DropCase{"RunOnAFoundationCard", [] { return DeskFrom({"8 7"}, "", {"0 4"}); }, 8,
                 [](GameManager& t) { return CardView(t, 4); }, false, "Sound CardError"},
        DropCase{"LowerOtherColourOnAPileTop", [] { return DeskFrom({"21", "18"}); }, 18,
                 [](GameManager& t) { return CardView(t, 21); }, true, "Sound Success"},
        DropCase{"SameColourOnAPileTop", [] { return DeskFrom({"21", "16"}); }, 16,
                 [](GameManager& t) { return CardView(t, 21); }, false, "Sound CardError"},
        DropCase{"AceOnAnEmptyFoundation", [] { return DeskFrom({"21 2"}); }, 2,
                 [](GameManager& t) { return t.Parts().FoundationsLayout[2]; }, true, "Sound Foundation"},
        DropCase{"TwoOnAnEmptyFoundation", [] { return DeskFrom({"21 6"}); }, 6,
                 [](GameManager& t) { return t.Parts().FoundationsLayout[2]; }, false, "Sound CardError"},
        DropCase{"KingOnAnEmptyPile", [] { return DeskFrom({"#5 48"}); }, 48,
                 [](GameManager& t) { return t.Parts().PilesLayout[4]; }, true, "Sound Success"},
        DropCase{"QueenOnAnEmptyPile", [] { return DeskFrom({"#5 44"}); }, 44,
                 [](GameManager& t) { return t.Parts().PilesLayout[4]; }, false, "Sound CardError"},
        DropCase{"WasteTopOnAPile", [] { return DeskFrom({"21"}, "30 31 32 18"); }, 18,
                 [](GameManager& t) { return CardView(t, 21); }, true, "Sound Success"},
        DropCase{"FoundationCardOnAPile", [] { return DeskFrom({"21"}, "", {"2 6 10 14 18"}); }, 18,
                 [](GameManager& t) { return CardView(t, 21); }, true, "Sound Success"},
        DropCase{"FoundationAceOnAnotherEmptyFoundation", [] { return DeskFrom({"21"}, "", {"0"}); }, 0,
                 [](GameManager& t) { return t.Parts().FoundationsLayout[2]; }, true, "Sound Foundation"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, KingDroppedOnAnEmptyPileTurnsTheCardItLeftAndScores) {
    // The # lays card 5 face down under the king. Once 48 leaves pile 0, card 5 is its top and has
    // to be turned both in the desk data and in its view.
    Show(DeskFrom({"#5 48"}));
    Drag(ScreenOf(&View(48)->Object()), ScreenOf(table->Parts().PilesLayout[4]));
    Frames(30);
    const auto& piles = table->CurrentDesk().Piles;
    ASSERT_EQ(piles[4]->_list.size(), 1u);
    EXPECT_EQ(piles[0]->_list[0]->status, cardStatus::topOfPile);
    EXPECT_TRUE(View(5)->ShowsFront());
    EXPECT_EQ(session.game.Score, 5);
    // The view must hang under its new slot; a card merely drawn at that place would pass the
    // checks above.
    EXPECT_EQ(View(48)->Object().Parent(), table->Parts().PilesLayout[4]);
}

TEST_F(TableTest, FoundationCardDroppedOnAPileBecomesItsTop) {
    Show(DeskFrom({"21"}, "", {"2 6 10 14 18"}));
    Drag(ScreenOf(&View(18)->Object()), ScreenOf(&View(21)->Object()));
    Frames(30);
    const auto& pile = table->CurrentDesk().Piles[0]->_list;
    // Stops on a wrong size, because pile[1] is read next.
    ASSERT_EQ(pile.size(), 2u);
    EXPECT_EQ(pile[1]->status, cardStatus::topOfPile);
    EXPECT_EQ(pile[0]->status, cardStatus::showedInPlieButNotTop);
    // Taking a card back from a foundation costs 15, and the score may fall below zero.
    EXPECT_EQ(session.game.Score, -15);
}

TEST_F(TableTest, OnlyWasteCardDroppedEmptiesTheWaste) {
    Show(DeskFrom({"21"}, "18"));
    Drag(ScreenOf(&View(18)->Object()), ScreenOf(&View(21)->Object()));
    Frames(30);
    // The table's list of waste views and the desk's own waste are separate, so both are checked.
    EXPECT_TRUE(table->Views().Waste.empty());
    EXPECT_TRUE(table->CurrentDesk().Waste.empty());
    EXPECT_EQ(table->StockImageName(), "block");
}

TEST_F(TableTest, ReleaseOverNothingReturnsTheCard) {
    Show(DeskFrom({"21", "18"}));
    // Read before the drag, while the card still lies at rest in its pile.
    const Vector3 home = View(18)->Object().GetTransform().Position();
    Drag(ScreenOf(&View(18)->Object()), {540, 1700});
    Frames(2);
    // The refused card must be back under its old parent as well as at its old position, with the
    // drag shadow hidden.
    EXPECT_EQ(View(18)->Object().Parent(), table->Parts().PilesLayout[1]);
    ExpectNear(View(18)->Object().GetTransform().Position(), home);
    EXPECT_EQ(screens.Calls("Sound CardError").size(), 1u);
    EXPECT_FALSE(table->Parts().CardShadowGo->ActiveInHierarchy());
}

// --- Tap ----------------------------------------------------------------------------------------------

TEST_F(TableTest, TapSendsAnAceToTheFirstEmptyFoundation) {
    // Foundation 0 is empty and foundation 1 already holds ace 1, so ace 2 has to land at index 0.
    Show(DeskFrom({"21 2", "9"}, "", {"", "1"}));
    Tap(ScreenOf(&View(2)->Object()));
    const auto& foundations = table->CurrentDesk().Foundations;
    ASSERT_EQ(foundations[0]->_list.size(), 1u);
    EXPECT_EQ(foundations[0]->_list[0]->ID, 2);
    EXPECT_EQ(session.game.deskDatahistory.size(), 1u);
    // The desk data changes at once, while a copy of the card is still in flight; the real view
    // stays hidden until the copy lands.
    EXPECT_EQ(table->Views().CardMoving.size(), 1u);
    EXPECT_FALSE(View(2)->ImageShown()) << "the flying copy stands for it";
    Frames(10);
    EXPECT_TRUE(table->Views().CardMoving.empty());
    EXPECT_TRUE(View(2)->ImageShown());
    EXPECT_EQ(session.game.Score, 10);
    EXPECT_EQ(screens.Calls("Sound Foundation").size(), 1u);
}

// A busy device (frames of 0.3 s, longer than a tap may last): a quick tap
// across one such frame still moves the card, and a finger held still over
// several of them is still a hold, which moves nothing.
class StallingTable : public TableTest {
protected:
    // The second argument is the length of a frame in seconds, applied to all frames this fixture
    // runs.
    StallingTable() : TableTest({1080, 1920}, 0.3f) {}
};

TEST_F(StallingTable, ATapAcrossALongFrameIsATapAndAHoldStaysAHold) {
    Show(DeskFrom({"21 2", "9"}, "", {"", "1"}));
    const Vector2 ace = ScreenOf(&View(2)->Object());
    platform.InjectPointerDown(ace);
    // Five frames of 0.3 s pass between press and release, far more than the single long frame a
    // quick tap may span.
    Frames(5);
    platform.InjectPointerUp(ace);
    Frames(2);
    EXPECT_TRUE(table->CurrentDesk().Foundations[0]->_list.empty()) << "a hold of 1.2 s is no tap";
    // The same point can be tapped again because the hold left the ace where it was.
    Tap(ace);
    ASSERT_EQ(table->CurrentDesk().Foundations[0]->_list.size(), 1u);
    EXPECT_EQ(table->CurrentDesk().Foundations[0]->_list[0]->ID, 2);
}

TEST_F(TableTest, TapOnACardWithoutAMoveShakesItAndTakesNoSnapshot) {
    // 16 is a five of the same colour as the six 21, and no foundation has been started for its
    // suit, so neither kind of target takes it.
    Show(DeskFrom({"21", "16"}));
    const Vector3 home = View(16)->Object().GetTransform().Position();
    Tap(ScreenOf(&View(16)->Object()));
    // Input is blocked while the card shakes and must be freed when the shake ends, or the table
    // would stay dead to touch.
    EXPECT_TRUE(screens.blocked);
    EXPECT_EQ(screens.Calls("Sound CardError").size(), 1u);
    Frames(20);
    EXPECT_TRUE(View(16)->DoneShake);
    EXPECT_FALSE(screens.blocked);
    EXPECT_EQ(View(16)->Object().Parent(), table->Parts().PilesLayout[1]);
    ExpectNear(View(16)->Object().GetTransform().Position(), home);
    EXPECT_TRUE(session.game.deskDatahistory.empty());
    EXPECT_EQ(session.game.Step, 0);
}

TEST_F(TableTest, ReturnFromTheBackgroundReleasesAPressedCard) {
    Show(DeskFrom({"21", "18"}));
    platform.InjectPointerDown(ScreenOf(&View(18)->Object()));
    Frames(2);
    // Makes sure the press was registered; otherwise the checks after the pause would pass without
    // testing anything.
    ASSERT_TRUE(View(18)->isPointerDown);
    // No pointer-up is injected, so the release can come only from the pause and return.
    platform.InjectPause(true);
    platform.InjectPause(false);
    Frames(3);
    EXPECT_FALSE(View(18)->isPointerDown);
    EXPECT_FALSE(table->Parts().CardShadowGo->ActiveInHierarchy());
}
