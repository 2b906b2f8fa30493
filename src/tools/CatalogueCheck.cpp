/*
 * Checks a finished catalogue and gathers the faults found rather than stopping at the first.
 * Verify walks the entries once for rate, order and replay, then compares each daily slot with the
 * range CatalogueBuilder::DailyRange gives, so builder and check share one rule. BandTable prints
 * the counts Verify left in the report.
 */
#include "tools/CatalogueCheck.h"

#include <algorithm>

#include "model/LineReplay.h"
#include "tools/CatalogueBuilder.h"

namespace {
std::string EntryName(size_t i, const GamePlayLvData& entry) {
    return "entry " + std::to_string(i) + " (" + entry.ID + ")";
}
}  // namespace

std::string CatalogueCheck::ReplayFault(const GamePlayLvData& entry, bool drawOne) {
    return LineReplay::Replay(entry.DeskCode, entry.WinMove, drawOne, LineReplay::Strictness::Listed).fault;
}

CatalogueReport CatalogueCheck::Verify(const GamePlayLvDatas& catalogue, bool drawOne) {
    CatalogueReport report;
    const auto& data = catalogue.data;
    for (size_t i = 0; i < data.size(); ++i) {
        const GamePlayLvData& entry = data[i];
        if (entry.WinRate < 0 || entry.WinRate > 100) {
            report.faults.push_back(EntryName(i, entry) + ": WinRate " + std::to_string(entry.WinRate) +
                                    " outside 0..100");
            // An entry with such a rate has no band to be counted in; its order and replay checks
            // are skipped too.
            continue;
        }
        // Rates 90 to 99 fall in band 9 and 100 alone in band 10, the last of the array.
        ++report.bands[static_cast<size_t>(entry.WinRate / 10)];
        if (i > 0 && entry.WinRate < data[i - 1].WinRate)
            report.faults.push_back(EntryName(i, entry) + ": WinRate " + std::to_string(entry.WinRate) +
                                    " below the one before it");
        if (std::string fault = ReplayFault(entry, drawOne); !fault.empty())
            report.faults.push_back(EntryName(i, entry) + ": " + fault);
    }
    const auto& daily = catalogue.DailyIndex;
    if (daily.size() != GamePlayLvDatas::DailySlots)
        report.faults.push_back("DailyIndex has " + std::to_string(daily.size()) + " entries, not " +
                                std::to_string(GamePlayLvDatas::DailySlots));
    const int n = static_cast<int>(data.size());
    // Stops at the shorter of the two sizes, so a list of the wrong length still has its present
    // slots checked.
    for (size_t s = 0; s < std::min<size_t>(daily.size(), GamePlayLvDatas::DailySlots); ++s) {
        int first = 0, last = 0;
        CatalogueBuilder::DailyRange(static_cast<int>(s), n, first, last);
        // With 100 deals slot 12 may hold 50 to 74, so 75 is a fault. An empty catalogue gives [0,
        // 0), which faults every slot present.
        if (daily[s] < first || daily[s] >= last)
            report.faults.push_back("daily slot " + std::to_string(s) + ": deal " + std::to_string(daily[s]) +
                                    " outside its range [" + std::to_string(first) + ", " + std::to_string(last) + ")");
    }
    return report;
}

std::string CatalogueCheck::BandTable(const CatalogueReport& report) {
    std::string table = "WinRate band\tdeals\n";
    for (size_t band = 0; band < report.bands.size(); ++band) {
        std::string label = band == 10 ? "100" : std::to_string(band * 10) + "-" + std::to_string(band * 10 + 9);
        table += label + "\t" + std::to_string(report.bands[band]) + "\n";
    }
    return table;
}
