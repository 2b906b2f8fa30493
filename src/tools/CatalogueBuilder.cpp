/*
 * Turns solver result files into catalogue entries, merges them with the entries already there,
 * and lists catalogues as text. MakeData reads every file before it touches the catalogue, builds
 * the sorted copy beside it and assigns that at the end, so a failed read leaves the caller's data
 * as it was. Daily indices are positions in the sorted list, so old ones are translated through
 * the sort's permutation before new ones are drawn with the seeded generator. DailyRange holds the
 * slot rule by itself.
 */
#include "tools/CatalogueBuilder.h"

#include <algorithm>
#include <numeric>

#include "base/JsonRecord.h"
#include "model/GamePlayTool.h"
#include "tools/SavedDeskData.h"
#include "tools/ToolFile.h"

// Index: 1. reading results  2. sorting and daily indices  3. export

namespace {
// --- 1. Reading results --------------------------------------------------------------

bool ReadResult(const std::string& path, GamePlayLvData& entry, std::string& fault) {
    // Each failing check sets fault and returns false through the comma operator; entry is
    // assigned only once all checks have passed.
    std::string line;
    if (!ToolFile::ReadFirstLine(path, line)) return fault = "cannot read " + path, false;
    SavedDeskData result;
    if (!FromJsonLine(line, result, &fault)) return fault = path + ": not a result line: " + fault, false;
    if (!GamePlayTool::IsValidDeskCode(result.DeskCode)) return fault = path + ": no valid deal code", false;
    if (result.WinRate < 0 || result.WinRate > 100) return fault = path + ": WinRate outside 0..100", false;
    entry = GamePlayLvData(ToolFile::Stem(path), result.DeskCode, result.WinRate, result.WinMove._list);
    return true;
}
}  // namespace

bool CatalogueBuilder::MakeData(const std::vector<std::string>& resultFiles, GamePlayLvDatas& catalogue,
                                std::string* error) {
    // Results are read in here first because one bad file must reject the whole batch.
    std::vector<GamePlayLvData> added(resultFiles.size());
    std::string fault;
    for (size_t i = 0; i < resultFiles.size(); ++i) {
        if (!ReadResult(resultFiles[i], added[i], fault)) {
            if (error) *error = fault;
            return false;
        }
    }
    // An empty catalogue would leave AppendDailyIndex with an empty range to draw from.
    if (catalogue.data.empty() && added.empty()) {
        if (error) *error = "no deals to build a catalogue from";
        return false;
    }

    // --- 2. Sorting and daily indices --------------------------------------------------
    std::vector<GamePlayLvData> all = std::move(catalogue.data);
    // Old indices are valid only below this count, which must be taken before the new entries
    // join.
    const size_t before = all.size();
    for (auto& entry : added) all.push_back(std::move(entry));
    std::vector<size_t> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&all](size_t a, size_t b) { return all[a].WinRate < all[b].WinRate; });
    // Maps an old position to its sorted one. Old rates 50 and 20 with an added 30 give order {1,
    // 2, 0} and newPosition {2, 0, 1}, so a daily index of 0 becomes 2.
    std::vector<int> newPosition(all.size());
    GamePlayLvDatas sorted;
    sorted.data.reserve(all.size());
    for (size_t position = 0; position < order.size(); ++position) {
        newPosition[order[position]] = static_cast<int>(position);
        sorted.data.push_back(std::move(all[order[position]]));
    }
    for (int index : catalogue.DailyIndex)
        sorted.DailyIndex.push_back(index >= 0 && static_cast<size_t>(index) < before
                                        ? newPosition[static_cast<size_t>(index)]
                                        : index);
    // Must follow the sort, since the quarters are ranges of sorted positions.
    AppendDailyIndex(sorted);
    catalogue = std::move(sorted);
    return true;
}

// With n = 10, q is 2: slot 0 gets [6, 10), slot 12 gets [4, 6) and slot 22 gets [2, 4). Slot 31
// is day 0 again.
void CatalogueBuilder::DailyRange(int slot, int n, int& first, int& last) {
    const int q = n / 4;
    const int day = slot % 31;
    if (day <= 11) {
        first = 3 * q, last = n;
    } else if (day <= 21) {
        first = 2 * q, last = 3 * q;
    } else {
        first = q, last = 2 * q;
    }
    // With n = 3, q is 0: day 0 already has [0, 3), but day 12 would get the empty [0, 0).
    if (first >= last) first = 0, last = n;  // fewer than four deals: no quarters
}

void CatalogueBuilder::AppendDailyIndex(GamePlayLvDatas& catalogue) {
    const int n = static_cast<int>(catalogue.data.size());
    for (int slot = 0; slot < GamePlayLvDatas::DailySlots; ++slot) {
        int first = 0, last = 0;
        DailyRange(slot, n, first, last);
        catalogue.DailyIndex.push_back(first + random_.Below(last - first));
    }
}

// --- 3. Export -------------------------------------------------------------------------

std::string CatalogueBuilder::ExportLines(const GamePlayLvDatas& catalogue) {
    std::string text;
    for (size_t i = 0; i < catalogue.data.size(); ++i) text += std::to_string(i) + "\t" + catalogue.data[i].ID + "\n";
    return text;
}

bool CatalogueBuilder::ExportData(const GamePlayLvDatas& drawOne, const GamePlayLvDatas& drawThree,
                                  const std::string& documents, std::string* error) {
    const std::string folder = documents + "/SolitaireTool/export";
    if (!ToolFile::CreateFolder(folder)) {
        if (error) *error = "cannot create the folder " + folder;
        return false;
    }
    for (auto [catalogue, name] : {std::pair{&drawOne, "/deskdraw1.data"}, std::pair{&drawThree, "/deskdraw3.data"}}) {
        if (!ToolFile::Write(folder + name, ExportLines(*catalogue))) {
            if (error) *error = "cannot write " + folder + name;
            return false;
        }
    }
    return true;
}
