/*
 * Keeps a small index over compact catalogue bytes and decodes single entries on demand. Parse
 * builds the index in one pass, noting each entry's offset and win rate. ReadFile and ReadSource
 * fetch the bytes and pass them to Index, which drops compact bytes and keeps a Source to fetch
 * them again, while converted JSON stays in memory. Entry then reads from whichever of the two is
 * set.
 */
#include "model/CompactCatalogue.h"

#include <fstream>

#include "model/CatalogueBytes.h"
#include "model/CatalogueFile.h"

bool CompactCatalogue::Parse(std::string bytes, CompactCatalogue& catalogue, std::string* error) {
    if (std::string_view(bytes).substr(0, CatalogueFile::Magic.size()) != CatalogueFile::Magic) {
        GamePlayLvDatas records;
        // Pack serializes the records and calls Parse again; those bytes start with the magic, so
        // the second call takes the compact path and the recursion ends.
        return CatalogueFile::Parse(bytes, records, error) && Pack(records, catalogue, error);
    }
    CompactCatalogue read;
    auto index = [&read](size_t offset, GamePlayLvData& entry) {
        read.offsets_.push_back(static_cast<std::uint32_t>(offset));
        read.winRates_.push_back(static_cast<std::int8_t>(entry.WinRate));
    };
    std::string fault;
    // Offsets are kept in 32 bits, so the size is checked before the narrowing cast in index can
    // lose anything.
    if (bytes.size() > UINT32_MAX) fault = "the file is too large";
    else if (CatalogueBytes::ReadCompact(bytes, index, read.dailyIndex_, fault)) {
        // The daily index closes the file: its count, then four bytes a slot.
        read.offsets_.push_back(static_cast<std::uint32_t>(bytes.size() - 4 - 4 * read.dailyIndex_.size()));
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
    // The path is captured by value because the function is kept in the catalogue and outlives
    // this call. Each read opens the file anew, and a short read makes it return false.
    auto read = [path](std::size_t offset, std::size_t length, std::string& out) {
        std::ifstream file(path, std::ios::binary);
        out.resize(length);
        return static_cast<bool>(file.seekg(static_cast<std::streamoff>(offset)) &&
                                 file.read(out.data(), static_cast<std::streamsize>(length)));
    };
    return Index(path, std::move(bytes), read, catalogue, error);
}

bool CompactCatalogue::ReadSource(const std::string& named, std::size_t size, Source read,
                                  CompactCatalogue& catalogue, std::string* error) {
    std::string bytes;
    if (!read(0, size, bytes) || bytes.size() != size) {
        if (error) *error = named + ": cannot be read";
        return false;
    }
    return Index(named, std::move(bytes), std::move(read), catalogue, error);
}

// Indexes the bytes; compact ones are let go, to be read again entry by entry.
bool CompactCatalogue::Index(const std::string& named, std::string bytes, Source read, CompactCatalogue& catalogue,
                             std::string* error) {
    // Taken before the bytes are moved into Parse, after which they can no longer tell which form
    // they had.
    const bool compact = std::string_view(bytes).substr(0, CatalogueFile::Magic.size()) == CatalogueFile::Magic;
    CompactCatalogue indexed;
    std::string fault;
    if (!Parse(std::move(bytes), indexed, &fault)) {
        if (error) *error = named + ": " + fault;
        return false;
    }
    if (compact) {
        indexed.named_ = named;
        indexed.source_ = std::move(read);
        // Swapping with an empty string gives the memory back, where clear() could keep the
        // capacity.
        std::string().swap(indexed.bytes_);
    }
    catalogue = std::move(indexed);
    return true;
}

bool CompactCatalogue::Pack(const GamePlayLvDatas& records, CompactCatalogue& catalogue, std::string* error) {
    std::string bytes;
    return CatalogueFile::Serialize(records, bytes, error) && Parse(std::move(bytes), catalogue, error);
}

std::optional<GamePlayLvData> CompactCatalogue::Entry(size_t i, std::string* error) const {
    if (i >= size()) {
        if (error) *error = "no entry " + std::to_string(i) + " in a catalogue of " + std::to_string(size());
        return std::nullopt;
    }
    // There is one more offset than there are entries, so i + 1 is valid for the last entry too.
    const size_t length = offsets_[i + 1] - offsets_[i];
    std::string read;
    // A failed or short read becomes an empty buffer, on which ReadEntry fails, so both cases end
    // in the error below.
    if (source_ && (!source_(offsets_[i], length, read) || read.size() != length)) read.clear();
    CatalogueBytes::Reader r{source_ ? std::string_view(read) : std::string_view(bytes_).substr(offsets_[i], length)};
    GamePlayLvData entry;
    // An entry must use up exactly its indexed length; one that decodes but stops early means the
    // source changed since it was indexed.
    if (!CatalogueBytes::ReadEntry(r, entry) || r.at != length) {
        if (error) *error = "the catalogue " + named_ + " no longer holds entry " + std::to_string(i);
        return std::nullopt;
    }
    return entry;
}
