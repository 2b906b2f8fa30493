/*
 * Decides a press from the list sizes and the recycle count; the caller keeps that count and
 * changes the desk.
 */
#include "model/StockRules.h"

namespace {
constexpr int RecyclePenalty = -25;
constexpr int FreeDrawThreeRecycles = 3;  // the 4th recycle of draw three costs
constexpr int VegasDrawThreeRecycles = 2;
}  // namespace

StockPress StockRules::Press(std::size_t stock, std::size_t waste, bool drawOne, bool vegas, int recycles) {
    if (stock > 0) return StockPress::Turn;
    const bool changesNothing = drawOne ? waste < 2 : waste <= 3;
    const bool vegasRefuses = vegas && (drawOne || recycles >= VegasDrawThreeRecycles);
    return changesNothing || vegasRefuses ? StockPress::Blocked : StockPress::Recycle;
}

RecycleCost StockRules::Recycle(bool drawOne, bool vegas, int recycles) {
    if (vegas) return {0, recycles + 1};
    if (drawOne) return {RecyclePenalty, recycles};
    // Counts 0, 1 and 2 recycle free and step up to 3; the next recycle costs 25 and restarts at
    // 0.
    if (recycles == FreeDrawThreeRecycles) return {RecyclePenalty, 0};
    return {0, recycles + 1};
}
