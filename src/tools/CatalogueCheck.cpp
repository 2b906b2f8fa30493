#include "tools/CatalogueCheck.h"

#include <algorithm>

#include "model/GamePlayTool.h"
#include "tools/CatalogueBuilder.h"

namespace {
// A move is listed when its card can be a source of findAllMove (a face-up pile
// card or the waste top, lying as the move says) and findMove of it offers it.
bool IsListed(const DeskData& desk, const MoveData& move) {
    const CardData* card = desk.CardAt(move.from.LocationCode, move.from.index);
    if (!card || !(*card == move.from)) return false;
    const bool pileSource = Location::IsPile(card->LocationCode) && (card->status == cardStatus::topOfPile ||
                                                                       card->status == cardStatus::showedInPlieButNotTop);
    const bool wasteTop = card->LocationCode == Location::Waste && card->index + 1 == static_cast<int>(desk.Waste.size());
    if (!pileSource && !wasteTop) return false;
    const auto moves = GamePlayTool::findMove(*card, desk);
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

std::string EntryName(size_t i, const GamePlayLvData& entry) {
    return "entry " + std::to_string(i) + " (" + entry.ID + ")";
}
}  // namespace

std::string CatalogueCheck::ReplayFault(const GamePlayLvData& entry, bool drawOne) {
    if (!GamePlayTool::IsValidDeskCode(entry.DeskCode)) return "DeskCode is not a permutation of 0..51";
    DeskData desk = GamePlayTool::MakeDeskData(entry.DeskCode);
    for (size_t k = 0; k < entry.WinMove.size(); ++k) {
        const MoveData& move = entry.WinMove[k];
        if (move.IsStockTurn()) {
            GamePlayTool::RollStock(desk, drawOne);
        } else if (IsListed(desk, move)) {
            GamePlayTool::ApplyMove(desk, move.from, move.to);
        } else {
            return "move " + std::to_string(k + 1) + " is not a listed move";
        }
    }
    if (!GamePlayTool::CheckisDone(desk)) return "the line ends before all 52 cards are on the foundations";
    return {};
}

CatalogueReport CatalogueCheck::Verify(const GamePlayLvDatas& catalogue, bool drawOne) {
    CatalogueReport report;
    const auto& data = catalogue.data;
    for (size_t i = 0; i < data.size(); ++i) {
        const GamePlayLvData& entry = data[i];
        if (entry.WinRate < 0 || entry.WinRate > 100) {
            report.faults.push_back(EntryName(i, entry) + ": WinRate " + std::to_string(entry.WinRate) +
                                    " outside 0..100");
            continue;
        }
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
    for (size_t s = 0; s < std::min<size_t>(daily.size(), GamePlayLvDatas::DailySlots); ++s) {
        int first = 0, last = 0;
        CatalogueBuilder::DailyRange(static_cast<int>(s), n, first, last);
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
