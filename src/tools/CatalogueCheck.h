#pragma once
// The checks `verify` makes on a catalogue: every winning line replays from its
// deal with the rules, made only of listed moves and stock turns (by the
// catalogue's draw mode), and ends with all 52 cards on the foundations;
// entries are sorted by WinRate; the daily index has its 372 slots, each
// inside its quarter. Also counts the deals per 10-point WinRate band.

#include <array>
#include <string>
#include <vector>

#include "model/GamePlayLvDatas.h"

struct CatalogueReport {
    std::vector<std::string> faults;  // one line per fault, naming the entry
    std::array<int, 11> bands{};      // deals with WinRate 0-9, 10-19, ..., 90-99, 100
};

class CatalogueCheck {
public:
    static CatalogueReport Verify(const GamePlayLvDatas& catalogue, bool drawOne);
    // Why entry's line does not win its deal, or empty when it does.
    static std::string ReplayFault(const GamePlayLvData& entry, bool drawOne);
    static std::string BandTable(const CatalogueReport& report);
};
