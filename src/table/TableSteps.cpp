/*
 * Spaces the cards of a pile: ForAspect picks the full steps, and ForPile shortens a copy of them
 * for one pile, leaving the members unchanged.
 */
#include "table/TableSteps.h"

#include <algorithm>

#include "table/TableMetrics.h"

TableSteps TableSteps::ForAspect(float aspect) {
    if (aspect < TableMetrics::WideAspect) return {60, 120};
    return {45, 110};
}

PileSteps TableSteps::ForPile(int unshowSteps, int showSteps, float room) const {
    const float down = static_cast<float>(unshowSteps), up = static_cast<float>(showSteps);
    const float spare = std::max(0.0f, room - TableMetrics::CardSize.y);
    PileSteps steps{static_cast<float>(UnshowPaddingtop), static_cast<float>(ShowPaddingtop)};
    auto fits = [&] { return down * steps.unshow + up * steps.show <= spare; };
    // The step that leaves the other steps `others` of the spare room, kept at shortest or at its full length.
    auto shortened = [spare](float step, float count, float others, float shortest) {
        // A step already below the shortest is not lengthened to it, and a count of 0 skips the
        // division.
        return count > 0 ? std::max(std::min(step, shortest), (spare - others) / count) : step;
    };
    if (fits()) return steps;
    // With 2 face-down steps of 60, 4 face-up steps of 120 and 500 spare, this gives (500 - 120) /
    // 4 = 95, unless the shortest step is larger.
    steps.show = shortened(steps.show, up, down * steps.unshow, TableMetrics::ShortestShowStep);
    if (fits()) return steps;
    steps.unshow = shortened(steps.unshow, down, up * steps.show, TableMetrics::ShortestUnshowStep);
    if (fits()) return steps;
    // The failed check above means the divisor is greater than spare, so it is not 0.
    const float shrink = spare / (down * steps.unshow + up * steps.show);
    return {steps.unshow * shrink, steps.show * shrink};
}
