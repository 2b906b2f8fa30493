/*
 * Fills the page's labels from the record that the source callback returns at that moment,
 * skipping labels that were not set.
 */
#include "screens/DrawStats.h"

#include <string>

#include "engine/ui/Text.h"
#include "screens/UIManager.h"
#include "session/DrawStat.h"

namespace {
void Write(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void DrawStats::ResetText() {
    const DrawStat* stat = source ? source() : nullptr;
    // Without a source or a record the labels keep the text they had.
    if (!stat) return;
    Write(GamePlayed, std::to_string(stat->GamesPlayed));
    Write(GameWon, std::to_string(stat->GamesWon));
    Write(HighScore, std::to_string(stat->HighScore));
    Write(FewestMove, std::to_string(stat->FewestMove));
    Write(FastestWin, UIManager::ClockText(stat->FastestWin));
    Write(TotalTime, UIManager::ClockText(stat->TotalTime));
}
