// Random drags of random cards onto random places of random desks: the table
// takes a drop exactly when the rules' drop function accepts the nearest
// target under the card that accepts it, and the card lands where they say.

#include "TableFixture.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <random>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/LayerMask.h"
#include "engine/input/Physics2D.h"
#include "engine/ui/GridLayout.h"
#include "model/GamePlayTool.h"
#include "table/TableMetrics.h"

namespace {
using Random = std::mt19937;

int Below(Random& random, int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

// Foundations of random heights (suits in random slots), then a random waste
// and stock, the rest dealt over the piles with a random face-down part.
DeskData RandomDesk(Random& random) {
    DeskData desk;
    desk.Makenew();
    std::vector<int> slots{0, 1, 2, 3}, rest;
    std::shuffle(slots.begin(), slots.end(), random);
    for (int suit = 0; suit < 4; ++suit) {
        const int height = Below(random, 3) == 0 ? Below(random, 14) : Below(random, 4);
        auto& foundation = desk.Foundations[static_cast<size_t>(slots[static_cast<size_t>(suit)])]->_list;
        for (int rank = 0; rank < 13; ++rank) {
            if (rank >= height) rest.push_back(rank * 4 + suit);
            else foundation.push_back(std::make_shared<CardData>(rank * 4 + suit, cardStatus::inFoundation, 0, 0));
        }
    }
    std::shuffle(rest.begin(), rest.end(), random);
    auto take = [&rest](std::vector<CardRef>& list, int count, cardStatus status) {
        for (int k = 0; k < count && !rest.empty(); ++k, rest.pop_back())
            list.push_back(std::make_shared<CardData>(rest.back(), status, 0, 0));
    };
    take(desk.Stock, Below(random, 8), cardStatus::inStock);
    take(desk.Waste, Below(random, 6), cardStatus::inWaste);
    while (!rest.empty()) take(desk.Piles[static_cast<size_t>(Below(random, 7))]->_list, 1, cardStatus::topOfPile);
    for (auto& pile : desk.Piles) {
        auto& cards = pile->_list;
        const int down = cards.empty() ? 0 : Below(random, static_cast<int>(cards.size()));
        for (size_t i = 0; i < cards.size(); ++i)
            cards[i]->status = static_cast<int>(i) < down ? cardStatus::unshowedInPlie
                               : i + 1 < cards.size()   ? cardStatus::showedInPlieButNotTop
                                                        : cardStatus::topOfPile;
    }
    for (int code = Location::FirstPile; code <= Location::Stock; ++code) {
        auto& list = *desk.ListAt(code);
        for (size_t i = 0; i < list.size(); ++i) {
            list[i]->LocationCode = code;
            list[i]->index = static_cast<int>(i);
        }
    }
    return desk;
}

// The cards a finger can pick up: face-up pile cards, the waste top, the foundation tops.
std::vector<int> Pickable(const DeskData& desk) {
    std::vector<int> ids;
    for (const auto& pile : desk.Piles)
        for (const auto& card : pile->_list)
            if (card->IsFaceUp()) ids.push_back(card->ID);
    if (!desk.Waste.empty()) ids.push_back(desk.Waste.back()->ID);
    for (const auto& foundation : desk.Foundations)
        if (!foundation->_list.empty()) ids.push_back(foundation->_list.back()->ID);
    return ids;
}
}  // namespace

class DropRulesTest : public TableTest {
protected:
    // Where a finger presses a card: the strip of it that shows.
    static Vector2 PressPoint(const Card& card) {
        const Transform& t = card.Object().GetTransform();
        Vector3 aim{};
        if (card.ChildCard() && card.gridLayout && card.gridLayout->PaddingTop() > 0)
            aim = {0, (t.Size().y - std::min(card.gridLayout->PaddingTop(), t.Size().y)) / 2, 0};
        return Camera::WorldToScreenPoint(t.TransformPoint(aim));
    }

    // A random place to let go, off its centre: half the time over a place the
    // rules accept for the card (when there is one), else over any card view or slot.
    Vector2 RandomPlace(Random& random, int card) const {
        std::vector<const SceneObject*> places, accepting;
        for (Card* view : table->Views().cardsList) places.push_back(&view->Object());
        places.insert(places.end(), table->Parts().PilesLayout.begin(), table->Parts().PilesLayout.end());
        places.insert(places.end(), table->Parts().FoundationsLayout.begin(), table->Parts().FoundationsLayout.end());
        const DeskData& desk = table->CurrentDesk();
        for (const SceneObject* place : places)
            if (place != &View(card)->Object() && GamePlayTool::findMoveDrop(*desk.Find(card), PlaceOf(*place), desk))
                accepting.push_back(place);
        const auto& from = !accepting.empty() && Below(random, 2) == 0 ? accepting : places;
        const Vector2 centre = ScreenOf(from[static_cast<size_t>(Below(random, static_cast<int>(from.size())))]);
        std::uniform_real_distribution<float> jitter(-60, 60);
        return {centre.x + jitter(random), centre.y + jitter(random)};
    }

    // What the rules say of the lifted card let go where it is now: the
    // targets under it, nearest first, and the first one's move that they accept.
    std::optional<MoveData> RulesVerdict(const Card& card) const {
        const Vector3 here = card.Object().GetTransform().Position();
        const float scale = table->Parts().GamePlayCanvas->GetTransform().LocalScale().x;
        std::vector<BoxCollider2D*> hits = Physics2D::OverlapBoxAll(
            {here.x, here.y}, card.boxCollider2D->Size() * scale, LayerMask::GetMask({TableTags::CardLayerName}));
        auto distance = [&here](const BoxCollider2D* c) {
            const Vector3 p = c->Object().GetTransform().Position();
            return std::hypot(p.x - here.x, p.y - here.y);
        };
        std::stable_sort(hits.begin(), hits.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
        const DeskData& desk = table->CurrentDesk();
        for (const BoxCollider2D* hit : hits) {
            const SceneObject& target = hit->Object();
            if (&target == card.Parent.Get() || &target == &card.Object() || target.IsChildOf(&card.Object())) continue;
            if (const auto move = GamePlayTool::findMoveDrop(*desk.Find(card.cardData.ID), PlaceOf(target), desk))
                return move;
        }
        return std::nullopt;
    }

    DropTarget PlaceOf(const SceneObject& target) const {
        if (const Card* view = target.GetComponent<Card>()) return {view->cardData.ID, -1};
        const auto slot = [&target](const std::vector<SceneObject*>& slots) {
            return static_cast<int>(std::find(slots.begin(), slots.end(), &target) - slots.begin());
        };
        const int pile = slot(table->Parts().PilesLayout);
        if (pile < DeskData::PileCount) return {-1, pile};
        return {-1, Location::FirstFoundation + slot(table->Parts().FoundationsLayout)};
    }

    Card* Lifted() const {
        for (Card* view : table->Views().cardsList)
            if (view->isPointerDown) return view;
        return nullptr;
    }
};

TEST_F(DropRulesTest, RandomDropsDoWhatTheDropRulesSay) {
    Random random(20261225);
    int taken = 0, refused = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Show(RandomDesk(random));
        const std::vector<int> pickable = Pickable(table->CurrentDesk());
        const int picked = pickable[static_cast<size_t>(Below(random, static_cast<int>(pickable.size())))];
        const Vector2 from = PressPoint(*View(picked));
        const Vector2 to = RandomPlace(random, picked);
        platform.InjectPointerDown(from);
        Frames(1);
        Card* card = Lifted();
        ASSERT_NE(card, nullptr) << "trial " << trial << ": nothing lifted at " << from.x << "," << from.y;
        platform.InjectPointerMove(to);
        Frames(30);
        const std::optional<MoveData> verdict = RulesVerdict(*card);
        const std::string before = Desk();
        const size_t snapshots = session.game.deskDatahistory.size();
        platform.InjectPointerUp(to);
        Frames(30);
        SCOPED_TRACE("trial " + std::to_string(trial) + " card " + std::to_string(card->cardData.ID) + " on " + before);
        EXPECT_EQ(Desk() != before, verdict.has_value());
        EXPECT_EQ(session.game.deskDatahistory.size(), snapshots + (verdict ? 1 : 0));
        if (verdict) {
            const CardData* landed = table->CurrentDesk().Find(card->cardData.ID);
            ASSERT_NE(landed, nullptr);
            EXPECT_EQ(landed->LocationCode, verdict->to.LocationCode);
            EXPECT_EQ(landed->index, verdict->to.index);
        }
        EXPECT_EQ(ToJsonLine(table->ViewsDesk()), Desk()) << "the desk and the views agree";
        (verdict ? taken : refused) += 1;
    }
    // Both outcomes come up often enough for the comparison to mean something.
    EXPECT_GT(taken, 50);
    EXPECT_GT(refused, 50);
}
