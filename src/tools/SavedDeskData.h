#pragma once
// The solver's result for one deal, stored as one JSON line in the result file
// "<deal name>.data". Lengths count stock turns; averages and WinRate are
// truncated integer quotients.

#include <vector>

#include "model/MoveDataList.h"

struct SavedDeskData {
    std::vector<int> DeskCode;
    int TestRun = 0;     // play-outs run
    int WinCount = 0;    // play-outs won
    int MinWinStep = 0;  // length of the shortest winning line
    int AvgWinStep = 0;
    int MaxWinStep = 0;
    int WinRate = 0;     // WinCount * 100 / TestRun
    int AvgChoice = 0;   // mean split-choice count of the winning lines
    MoveDataList WinMove;  // the first-found shortest winning line
    std::vector<int> FoundationOrder;      // card IDs in the order that line put them on a foundation
    std::vector<int> FoundationOrderMove;  // 1-based position of each of those moves in the line

    SavedDeskData() = default;
    SavedDeskData(std::vector<int> deskCode, int testRun, int winCount, int minWinStep, int avgWinStep,
                  int maxWinStep, int winRate, int avgChoice, MoveDataList winMove, std::vector<int> foundationOrder,
                  std::vector<int> foundationOrderMove)
        : DeskCode(std::move(deskCode)), TestRun(testRun), WinCount(winCount), MinWinStep(minWinStep),
          AvgWinStep(avgWinStep), MaxWinStep(maxWinStep), WinRate(winRate), AvgChoice(avgChoice),
          WinMove(std::move(winMove)), FoundationOrder(std::move(foundationOrder)),
          FoundationOrderMove(std::move(foundationOrderMove)) {}

    template <class V> void Fields(V& v) {
        v("DeskCode", DeskCode);
        v("TestRun", TestRun);
        v("WinCount", WinCount);
        v("MinWinStep", MinWinStep);
        v("AvgWinStep", AvgWinStep);
        v("MaxWinStep", MaxWinStep);
        v("WinRate", WinRate);
        v("AvgChoice", AvgChoice);
        v("WinMove", WinMove);
        v("FoundationOrder", FoundationOrder);
        v("FoundationOrderMove", FoundationOrderMove);
    }
};
