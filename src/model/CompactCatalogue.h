#pragma once
// A deal catalogue kept in its compact file form (CatalogueFile.h): in memory
// the win rate of each entry, where each entry starts and the daily index,
// about 35 KB for the shipped catalogues instead of 28 MB of records. An
// entry is decoded when a deal is picked, read from where the compact bytes
// lie (the catalogue's file, or its asset in a bundle's file), or from the
// bytes held, for a catalogue that has no compact form anywhere.
//
//     CompactCatalogue drawOne;
//     if (!CompactCatalogue::ReadFile(path, drawOne, &error)) ...
//     std::optional<GamePlayLvData> deal = drawOne.Entry(drawOne.DailyIndex()[slot]);

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/GamePlayLvDatas.h"

class CompactCatalogue {
public:
    // Takes compact bytes, or the JSON form (read whole, then packed); false
    // with *error, catalogue untouched, when they are malformed.
    static bool Parse(std::string bytes, CompactCatalogue& catalogue, std::string* error = nullptr);
    // Reads the whole file once to check and index it; a compact file is then
    // read again entry by entry, a JSON one is held packed.
    static bool ReadFile(const std::string& path, CompactCatalogue& catalogue, std::string* error = nullptr);
    // Reads length bytes from offset; false when they cannot be read.
    using Source = std::function<bool(std::size_t offset, std::size_t length, std::string& out)>;
    // The same from size bytes that read can reach; named names them in errors.
    static bool ReadSource(const std::string& named, std::size_t size, Source read, CompactCatalogue& catalogue,
                           std::string* error = nullptr);
    // Packs records; false when a value does not fit the compact form.
    static bool Pack(const GamePlayLvDatas& records, CompactCatalogue& catalogue, std::string* error = nullptr);

    size_t size() const { return winRates_.size(); }
    bool empty() const { return winRates_.empty(); }
    // Entry i's win rate (i < size()).
    int WinRate(size_t i) const { return winRates_[i]; }
    // Entry i decoded; nothing (with *error) when i is out of range or the
    // file no longer holds it.
    std::optional<GamePlayLvData> Entry(size_t i, std::string* error = nullptr) const;
    const std::vector<int>& DailyIndex() const { return dailyIndex_; }

private:
    static bool Index(const std::string& named, std::string bytes, Source read, CompactCatalogue& catalogue,
                      std::string* error);

    std::string named_;                   // where the compact bytes lie, for errors
    Source source_;                       // reads them there, when they are not held
    std::string bytes_;                   // the compact bytes, when there is no file
    std::vector<std::uint32_t> offsets_;  // where each entry starts, then where the last one ends
    std::vector<std::int8_t> winRates_;
    std::vector<int> dailyIndex_;
};
