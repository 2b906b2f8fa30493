#include "model/CompactCatalogue.h"

#include "model/CatalogueBytes.h"
#include "model/CatalogueFile.h"

bool CompactCatalogue::Parse(std::string bytes, CompactCatalogue& catalogue, std::string* error) {
    if (bytes.substr(0, CatalogueFile::Magic.size()) != CatalogueFile::Magic) {
        GamePlayLvDatas records;
        return CatalogueFile::Parse(bytes, records, error) && Pack(records, catalogue, error);
    }
    CompactCatalogue read;
    auto index = [&read](size_t offset, GamePlayLvData& entry) {
        read.offsets_.push_back(static_cast<std::uint32_t>(offset));
        read.winRates_.push_back(static_cast<std::int8_t>(entry.WinRate));
    };
    std::string fault;
    if (bytes.size() > UINT32_MAX) fault = "the file is too large";
    else if (CatalogueBytes::ReadCompact(bytes, index, read.dailyIndex_, fault)) {
        read.bytes_ = std::move(bytes);
        catalogue = std::move(read);
        return true;
    }
    if (error) *error = "malformed compact catalogue: " + fault;
    return false;
}

bool CompactCatalogue::ReadFile(const std::string& path, CompactCatalogue& catalogue, std::string* error) {
    std::string bytes;
    if (!CatalogueFile::ReadBytes(path, bytes, error)) return false;
    std::string fault;
    if (Parse(std::move(bytes), catalogue, &fault)) return true;
    if (error) *error = path + ": " + fault;
    return false;
}

bool CompactCatalogue::Pack(const GamePlayLvDatas& records, CompactCatalogue& catalogue, std::string* error) {
    std::string bytes;
    return CatalogueFile::Serialize(records, bytes, error) && Parse(std::move(bytes), catalogue, error);
}

GamePlayLvData CompactCatalogue::Entry(size_t i) const {
    // The bytes were read whole once, so an indexed entry always decodes.
    CatalogueBytes::Reader r{bytes_, offsets_[i]};
    GamePlayLvData entry;
    CatalogueBytes::ReadEntry(r, entry);
    return entry;
}
