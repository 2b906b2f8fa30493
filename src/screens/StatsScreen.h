#pragma once
// The statistics screen's controller: three pages (draw one, draw three,
// Vegas) in a paged view, a tab for each that follows the swipes, and the
// refresh of every page after a reset.

#include <vector>

#include "engine/core/Component.h"

class DrawStats;
class PagedScrollView;
class Toggle;
class VegasStats;

class StatsScreen : public Component {
public:
    PagedScrollView* pages = nullptr;
    std::vector<Toggle*> tabs;  // by page
    DrawStats* draw1 = nullptr;
    DrawStats* draw3 = nullptr;
    VegasStats* vegas = nullptr;

    void GoToPage(int page);
    // The view was swiped to page: its tab turns on.
    void PageChanged(int page);
    // Every page reads the player record again.
    void ResetTexts();
};
