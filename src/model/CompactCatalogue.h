#pragma once
// A deal catalogue kept in memory in its compact file form (CatalogueFile.h)
// with where each entry starts and its win rate: about a quarter of the
// records' memory. An entry is decoded when a deal is picked.
//
//     CompactCatalogue drawOne;
//     if (!CompactCatalogue::ReadFile(path, drawOne, &error)) ...
//     GamePlayLvData deal = drawOne.Entry(drawOne.DailyIndex()[slot]);

#include <cstdint>
#include <string>
#include <vector>

#include "model/GamePlayLvDatas.h"

class CompactCatalogue {
public:
    // Takes compact bytes, or the JSON form (read whole, then packed); false
    // with *error, catalogue untouched, when they are malformed.
    static bool Parse(std::string bytes, CompactCatalogue& catalogue, std::string* error = nullptr);
    static bool ReadFile(const std::string& path, CompactCatalogue& catalogue, std::string* error = nullptr);
    // Packs records; false when a value does not fit the compact form.
    static bool Pack(const GamePlayLvDatas& records, CompactCatalogue& catalogue, std::string* error = nullptr);

    size_t size() const { return offsets_.size(); }
    bool empty() const { return offsets_.empty(); }
    // Entry i's win rate and the entry decoded (i < size()).
    int WinRate(size_t i) const { return winRates_[i]; }
    GamePlayLvData Entry(size_t i) const;
    const std::vector<int>& DailyIndex() const { return dailyIndex_; }

private:
    std::string bytes_;
    std::vector<std::uint32_t> offsets_;
    std::vector<std::int8_t> winRates_;
    std::vector<int> dailyIndex_;
};
