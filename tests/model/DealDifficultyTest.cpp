/*
 * Checks how a win rate becomes a difficulty word, with separate bands for draw one and draw
 * three. Fixed pairs pin the edges of the bands, and the shipped catalogues, read through
 * CompactCatalogue, show how evenly the bands divide real deals.
 */
#include "model/DealDifficulty.h"

#include <gtest/gtest.h>

#include <array>

#include "model/CompactCatalogue.h"

namespace {
struct Case {
    int winRate;
    bool drawOne;
    const char* word;
};
}  // namespace

TEST(DealDifficulty, EachBandStartsAtItsLowestWinRate) {
    // Each lower edge stands beside the value just under it: 90, 50 and 25 for draw one, 40, 18
    // and 6 for draw three. A rate of 40 is therefore Easy in draw three but would be Hard in draw
    // one.
    const Case cases[] = {
        {100, true, "Easy"}, {90, true, "Easy"},   {89, true, "Medium"}, {50, true, "Medium"},
        {49, true, "Hard"},  {25, true, "Hard"},   {24, true, "Expert"}, {0, true, "Expert"},
        {40, false, "Easy"}, {39, false, "Medium"}, {18, false, "Medium"}, {17, false, "Hard"},
        {6, false, "Hard"},  {5, false, "Expert"}, {-5, false, "Expert"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealDifficulty::WordFor(c.winRate, c.drawOne), c.word) << c.winRate << (c.drawOne ? " draw one" : " draw three");
}

// The bands were set from the shipped catalogues; a rebuilt catalogue whose
// win rates moved far would leave a word almost unused.
TEST(DealDifficulty, EveryWordHoldsAFairShareOfEachShippedCatalogue) {
    for (bool drawOne : {true, false}) {
        const std::string path = std::string(MODEL_TEST_DATA_DIR) + (drawOne ? "/draw1.catalogue" : "/draw3.catalogue");
        CompactCatalogue catalogue;
        std::string error;
        ASSERT_TRUE(CompactCatalogue::ReadFile(path, catalogue, &error)) << error;
        // The difficulty serves as the index, so its values have to run from 0 to 3.
        std::array<size_t, 4> counts{};
        for (size_t i = 0; i < catalogue.size(); ++i)
            ++counts[static_cast<size_t>(DealDifficulty::Of(catalogue.WinRate(i), drawOne))];
        for (size_t band = 0; band < counts.size(); ++band) {
            // An even split gives each of the four bands 0.25, and the limits allow 0.07 either
            // way. An empty catalogue would give 0/0, which fails both comparisons.
            const double share = double(counts[band]) / double(catalogue.size());
            EXPECT_GT(share, 0.18) << path << " " << DealDifficulty::Word(Difficulty(band));
            EXPECT_LT(share, 0.32) << path << " " << DealDifficulty::Word(Difficulty(band));
        }
    }
}
