/*
 * Keeps tabs and pages in step and refreshes the pages, skipping any piece left null.
 */
#include "screens/StatsScreen.h"

#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Toggle.h"
#include "screens/DrawStats.h"
#include "screens/VegasStats.h"

void StatsScreen::GoToPage(int page) {
    if (pages) pages->GoToPage(page);
}

void StatsScreen::PageChanged(int page) {
    // The sign is tested first, because a negative page cast to size_t becomes a huge index.
    if (page >= 0 && static_cast<size_t>(page) < tabs.size() && tabs[static_cast<size_t>(page)])
        tabs[static_cast<size_t>(page)]->SetIsOn(true);
}

void StatsScreen::ResetTexts() {
    if (draw1) draw1->ResetText();
    if (draw3) draw3->ResetText();
    if (vegas) vegas->ResetText();
}
