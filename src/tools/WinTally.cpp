/*
 * Folds winning lines into running sums and extremes, then makes one result record of them.
 */
#include "tools/WinTally.h"

void WinTally::Add(const PlayOutLine& line) {
    const int length = static_cast<int>(line.moves.size());
    // Only a strictly shorter line replaces the kept one, so the first of equal lengths stays.
    if (wins_ == 0 || length < static_cast<int>(best_.moves.size())) best_ = line;
    if (length > maxLength_) maxLength_ = length;
    ++wins_;
    totalLength_ += length;
    totalChoice_ += line.SplitChoice;
}

// Needs an earlier Add and a testRun above zero, since both counts are divisors. Fractions are cut
// off: lengths 100, 101 and 104 average 101, and 3 wins in 7 runs give 42 percent.
SavedDeskData WinTally::Result(const std::vector<int>& deskCode, int testRun) const {
    MoveDataList winMove;
    winMove._list.reserve(best_.moves.size());
    for (const CompactMove& move : best_.moves) winMove._list.push_back(move.ToMoveData());
    winMove.SplitChoice = best_.SplitChoice;
    return SavedDeskData(deskCode, testRun, wins_, static_cast<int>(best_.moves.size()),
                         static_cast<int>(totalLength_ / wins_), maxLength_,
                         static_cast<int>(std::int64_t{wins_} * 100 / testRun),
                         static_cast<int>(totalChoice_ / wins_), std::move(winMove), best_.foundationOrder,
                         best_.foundationOrderMove);
}
