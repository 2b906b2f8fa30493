#pragma once
// Building a catalogue from result files, its daily index, and the export listings.
//
// MakeData appends one entry per result file (ID = the file name without its
// extension), sorts the whole catalogue by WinRate (ascending, equal rates
// keeping their order) and appends 372 daily indices. Daily slot s draws from
// the easiest quarter [3q, n) when s mod 31 is 0..11, from [2q, 3q) when it is
// 12..21 and from [q, 2q) when it is 22..30, with q = n / 4; with fewer than
// four deals the quarters are empty and every slot draws from [0, n). Daily
// indices already in the catalogue are moved along with their deals when the
// sort reorders them, so each still names the deal it named.
//
// An export line is the entry's position, a tab and its ID.

#include <cstdint>
#include <string>
#include <vector>

#include "model/GamePlayLvDatas.h"
#include "tools/SolverRandom.h"

class CatalogueBuilder {
public:
    explicit CatalogueBuilder(std::uint64_t seed) : random_(seed) {}

    // False (catalogue untouched, *error naming the file) when a file is not a readable result.
    bool MakeData(const std::vector<std::string>& resultFiles, GamePlayLvDatas& catalogue, std::string* error);
    // Appends the 372 daily indices for a catalogue of its current size (at least one deal).
    void AppendDailyIndex(GamePlayLvDatas& catalogue);
    // The range [first, last) that daily slot s draws from in a catalogue of n deals.
    static void DailyRange(int slot, int n, int& first, int& last);

    // Writes SolitaireTool/export/deskdraw1.data and deskdraw3.data under documents.
    static bool ExportData(const GamePlayLvDatas& drawOne, const GamePlayLvDatas& drawThree,
                           const std::string& documents, std::string* error);
    static std::string ExportLines(const GamePlayLvDatas& catalogue);

private:
    SolverRandom random_;
};
