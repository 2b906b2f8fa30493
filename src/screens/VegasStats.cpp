/*
 * Writes the Vegas record into the page's texts, skipping texts that are not set and leaving all
 * of them unchanged when there is no source or record.
 */
#include "screens/VegasStats.h"

#include <string>

#include "engine/ui/Text.h"
#include "session/VegasStat.h"

namespace {
void Write(Text* text, int value) {
    if (text) text->SetText(std::to_string(value));
}
}  // namespace

void VegasStats::ResetText() {
    const VegasStat* stat = source ? source() : nullptr;
    if (!stat) return;
    Write(GamePlayed, stat->GamesPlayed);
    Write(GameWon, stat->GamesWon);
    Write(HighScore, stat->HighScore);
    Write(MoneyWon, stat->MoneyWon);
    Write(MoneyLose, stat->MoneyCost);
}
