#include <gtest/gtest.h>

#include "DeskFixture.h"
#include "model/DealPicker.h"
#include "model/HintSearch.h"
#include "model/ScoreRules.h"

// Index: hints, scoring, deal picking

// --- Hints -------------------------------------------------------------------------

TEST(Hint, TableMovesComeFirstInFindAllMoveOrder) {
    // Pile 0: the two of suit 0 (foundation 0 holds its ace) can also go on the red three of pile 1.
    DeskData desk = DeskFrom({"4", "#20 10", "#16 44"}, "1", {"0"}, "30");
    auto hint = HintSearch::GetHint(desk, true);
    ASSERT_EQ(hint.size(), 3u);
    EXPECT_EQ(hint[0].to.LocationCode, 7);
    EXPECT_EQ(hint[1].to.LocationCode, 1);
    EXPECT_EQ(hint[2].from.ID, 1);  // the waste ace last
}

TEST(Hint, ProbesTheStockAndWasteByDrawMode) {
    struct Case { const char* stock; const char* waste; bool drawOne; bool turnStock; } cases[] = {
        {"28 29 30 31 0", "", true, true},      // draw one: a playable ace deep in the stock
        {"28 29 30 31 0", "", false, true},     // draw three: found by the probe of the stock's last card
        {"28 29 30 31 32", "", false, false},   // nothing playable anywhere
        {"28 29 30", "32 33 0 34", false, true},  // draw three: waste position 2
        {"28 0 30", "32 33 34", false, false},  // stock position 1 never comes up on top
        {"0 29 30", "32 33", false, true},      // after a recycle: waste + stock position 2
    };
    for (const auto& c : cases) {
        DeskData desk = DeskFrom({"#16 45", "#17 46"}, c.waste, {}, c.stock);
        auto hint = HintSearch::GetHint(desk, c.drawOne);
        if (c.turnStock) EXPECT_TRUE(hint.empty()) << c.stock << " / " << c.waste;
        else EXPECT_TRUE(HintSearch::IsNoMove(hint)) << c.stock << " / " << c.waste;
    }
    auto none = HintSearch::GetHint(DeskFrom({"#16 45"}), true);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], HintSearch::NoMove());
    EXPECT_EQ(none[0].from, CardData(0, cardStatus::inFoundation, 12, 0));
}

// --- Scoring ------------------------------------------------------------------------

TEST(Scoring, PointsByEventAndPlayStyle) {
    struct Case { int from, to; bool open; int standard, vegas; } cases[] = {
        {0, 0, true, 5, 0},     // turn-over
        {3, 8, false, 10, 5},   // pile to foundation
        {11, 9, false, 10, 5},  // waste to foundation
        {11, 2, false, 5, 0},   // waste to pile
        {7, 2, false, -15, -5}, // foundation to pile
        {7, 8, false, 0, 0},    // foundation to foundation
        {1, 2, false, 0, 0},    // pile to pile
        {12, 11, false, 0, 0},  // stock to waste
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScoreRules::Points(c.from, c.to, c.open, false), c.standard) << c.from << "->" << c.to;
        EXPECT_EQ(ScoreRules::Points(c.from, c.to, c.open, true), c.vegas) << c.from << "->" << c.to;
    }
    EXPECT_EQ(ScoreRules::Floor(3 - 15, false), 0);
    EXPECT_EQ(ScoreRules::Floor(3 - 15, true), -12);
}

TEST(Scoring, TimeBonusRewardsAFastFinish) {
    EXPECT_EQ(ScoreRules::TimeBonus(500, 100), 4500);
    EXPECT_EQ(ScoreRules::TimeBonus(500, 600), 500);
    EXPECT_EQ(ScoreRules::TimeBonus(500, 500), 500);
    EXPECT_EQ(ScoreRules::TimeBonus(-20, 0), 0);
}

// --- Deal picking -------------------------------------------------------------------

namespace {
CompactCatalogue CatalogueOf(std::vector<int> rates) {
    GamePlayLvDatas records;
    for (int r : rates) records.data.emplace_back("d", std::vector<int>{}, r, std::vector<MoveData>{});
    CompactCatalogue catalogue;
    EXPECT_TRUE(CompactCatalogue::Pack(records, catalogue));
    return catalogue;
}
}  // namespace

TEST(DealPicking, CandidatesLieBetweenTenBelowAndTenAboveTheTarget) {
    struct Case { std::vector<int> rates; int target; std::pair<int, int> candidates; } cases[] = {
        {{40, 48, 50, 55, 62, 69, 70, 75}, 60, {2, 6}},
        {{40, 70, 85, 95}, 90, {2, 3}},       // nothing reaches 100: only the first candidate
        {{5, 20, 30}, 10, {0, 1}},            // the first entry already reaches 20
        {{3, 4, 9, 25}, 10, {0, 3}},
        {{10, 20, 30}, 60, {2, 3}},           // nothing reaches 50: the easiest deal
        {{}, 60, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DealPicker::Candidates(CatalogueOf(c.rates), c.target), c.candidates) << c.target;

    std::mt19937 random(7);
    auto catalogue = CatalogueOf({40, 48, 50, 55, 62, 69, 70, 75});
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(*DealPicker::NearTarget(catalogue, 60, random));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_FALSE(DealPicker::NearTarget(CatalogueOf({}), 60, random));
    EXPECT_FALSE(DealPicker::Uniform(CatalogueOf({}), random));
}
