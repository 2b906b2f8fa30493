#pragma once
// Reading the compact catalogue form (laid out in CatalogueFile.h), shared by
// the whole-file reader and the catalogue kept compact in memory.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GamePlayLvData.h"

namespace CatalogueBytes {

// Little-endian integers from bytes; once a read runs past the end, ok stays false and reads give 0.
struct Reader {
    std::string_view in;
    size_t at = 0;
    bool ok = true;

    bool Has(std::uint64_t n) { return ok = ok && in.size() - at >= n; }
    std::uint8_t U8() { return Has(1) ? static_cast<std::uint8_t>(in[at++]) : 0; }
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    std::uint16_t U16() {
        std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | U8() << 8);
    }
    std::uint32_t U32() {
        std::uint32_t low = U16();
        return low | std::uint32_t{U16()} << 16;
    }
};

// One entry at r.at, moving past it; false when the bytes end inside it.
bool ReadEntry(Reader& r, GamePlayLvData& entry);

// Every entry of compact bytes in order, handed to visit with the offset it
// starts at (one scratch record, reused), then the daily index; false with
// fault when the bytes are malformed.
using EntryVisitor = std::function<void(size_t offset, GamePlayLvData& entry)>;
bool ReadCompact(std::string_view bytes, const EntryVisitor& visit, std::vector<int>& dailyIndex, std::string& fault);

}  // namespace CatalogueBytes
