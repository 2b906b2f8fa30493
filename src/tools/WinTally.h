#pragma once
// The figures of one deal's winning play-outs, gathered as they are found:
// counts, sums and extremes of the line lengths and split choices, and the
// first-found shortest line with its own foundation order.

#include <cstdint>
#include <vector>

#include "tools/PlayOutLine.h"
#include "tools/SavedDeskData.h"

class WinTally {
public:
    void Add(const PlayOutLine& line);
    bool Empty() const { return wins_ == 0; }
    int Wins() const { return wins_; }
    // The result record of a deal that was won at least once in testRun play-outs.
    SavedDeskData Result(const std::vector<int>& deskCode, int testRun) const;

private:
    int wins_ = 0;
    std::int64_t totalLength_ = 0;
    std::int64_t totalChoice_ = 0;
    int maxLength_ = 0;
    PlayOutLine best_;
};
