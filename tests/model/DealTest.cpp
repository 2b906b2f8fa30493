/*
 * Checks how a desk code, a list of card IDs, is laid out: pile p takes p + 1 cards with the last
 * one face up, and the remainder becomes the stock. Dealing and validating are separate steps, so
 * MakeDeskData also accepts a code that IsValidDeskCode rejects.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "model/GamePlayTool.h"

namespace {
std::vector<int> Identity() {
    std::vector<int> code(52);
    std::iota(code.begin(), code.end(), 0);
    return code;
}
}  // namespace

TEST(MakeDeskData, IdentityCodeDealsPilesInOrderThenTheStock) {
    DeskData desk = GamePlayTool::MakeDeskData(Identity());
    ASSERT_EQ(desk.Piles[0]->_list.size(), 1u);
    EXPECT_EQ(*desk.Piles[0]->_list[0], CardData(0, cardStatus::topOfPile, 0, 0));
    EXPECT_EQ(*desk.Piles[1]->_list[0], CardData(1, cardStatus::unshowedInPlie, 1, 0));
    EXPECT_EQ(*desk.Piles[1]->_list[1], CardData(2, cardStatus::topOfPile, 1, 1));
    // With the identity code an ID equals its place in the deal. Piles 0 to 5 take 1+2+3+4+5+6 =
    // 21 cards, so pile 6 gets 21 to 27 and the stock starts at 28.
    EXPECT_EQ(desk.Piles[6]->_list.front()->ID, 21);
    EXPECT_EQ(desk.Piles[6]->_list.back()->ID, 27);
    ASSERT_EQ(desk.Stock.size(), 24u);
    EXPECT_EQ(*desk.Stock[0], CardData(28, cardStatus::inStock, 12, 0));
    EXPECT_EQ(*desk.Stock[23], CardData(51, cardStatus::inStock, 12, 23));
    EXPECT_TRUE(desk.Waste.empty());
}

TEST(MakeDeskData, EveryPileHasItsFaceDownCardsUnderOneFaceUpCard) {
    std::vector<int> code = Identity();
    // Reversing the code shows that a card's status follows from its place in the pile and not
    // from its ID.
    std::reverse(code.begin(), code.end());
    DeskData desk = GamePlayTool::MakeDeskData(code);
    for (int p = 0; p < 7; ++p) {
        const auto& pile = desk.Piles[p]->_list;
        ASSERT_EQ(pile.size(), size_t(p + 1));
        for (int i = 0; i < p; ++i) EXPECT_EQ(pile[i]->status, cardStatus::unshowedInPlie);
        EXPECT_EQ(pile.back()->status, cardStatus::topOfPile);
    }
    EXPECT_EQ(desk.CardCount(), 52);
}

TEST(MakeDeskData, AShortCodeDealsWhatItHasWithoutReadingPastTheEnd) {
    // Card 5 fills pile 0, and 6 and 7 fill pile 1. Pile 2 still exists but stays empty.
    DeskData desk = GamePlayTool::MakeDeskData({5, 6, 7});
    EXPECT_EQ(desk.CardCount(), 3);
    EXPECT_EQ(desk.Piles[2]->_list.size(), 0u);
    EXPECT_FALSE(GamePlayTool::IsValidDeskCode({5, 6, 7}));
}

TEST(MakeDeskData, ValidCodesArePermutationsOfTheDeck) {
    auto code = Identity();
    EXPECT_TRUE(GamePlayTool::IsValidDeskCode(code));
    // Now 11 appears twice and 10 is missing, though every value is in range. The 52 below is no
    // duplicate but lies one past the highest ID.
    code[10] = 11;
    EXPECT_FALSE(GamePlayTool::IsValidDeskCode(code));
    code[10] = 52;
    EXPECT_FALSE(GamePlayTool::IsValidDeskCode(code));
}
