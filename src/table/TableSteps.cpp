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
    auto length = [&] { return down * steps.unshow + up * steps.show; };
    if (length() <= spare) return steps;
    if (up > 0) steps.show = std::max(std::min(steps.show, TableMetrics::ShortestShowStep), (spare - down * steps.unshow) / up);
    if (length() <= spare) return steps;
    if (down > 0)
        steps.unshow = std::max(std::min(steps.unshow, TableMetrics::ShortestUnshowStep), (spare - up * steps.show) / down);
    if (length() <= spare) return steps;
    const float shrink = spare / length();
    return {steps.unshow * shrink, steps.show * shrink};
}
