#pragma once
// What one play-out made: its line (moves and stock turns in playing order),
// its split-choice count and, for every move to a foundation, the card and the
// move's 1-based position in the line.

#include <vector>

#include "model/CompactMove.h"

struct PlayOutLine {
    std::vector<CompactMove> moves;
    int SplitChoice = 0;
    std::vector<int> foundationOrder;
    std::vector<int> foundationOrderMove;
    bool won = false;

    void Clear() {
        moves.clear();
        SplitChoice = 0;
        foundationOrder.clear();
        foundationOrderMove.clear();
        won = false;
    }
};
