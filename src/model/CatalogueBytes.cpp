/*
 * Decodes compact catalogue bytes front to back through one Reader, whose position and lasting ok
 * flag are shared by the steps. ReadCompact walks the entries with ReadEntry, hands each to the
 * visitor before decoding the next, then reads the daily index. It skips the magic without
 * comparing it, so callers match it first. A visitor may already have taken entries when a later
 * fault turns up, so it should fill something that can be dropped.
 */
#include "model/CatalogueBytes.h"

#include "model/CatalogueFile.h"

namespace CatalogueBytes {
namespace {
CardData ReadCard(Reader& r) {
    CardData card;
    card.ID = r.I8();
    card.status = static_cast<cardStatus>(r.I8());
    card.LocationCode = r.I8();
    card.index = r.I8();
    return card;
}
}  // namespace

bool ReadEntry(Reader& r, GamePlayLvData& entry) {
    const size_t idLength = r.U16();
    if (!r.Has(idLength)) return false;
    entry.ID = std::string(r.in.substr(r.at, idLength));
    r.at += idLength;
    entry.DeskCode.resize(r.U8());
    for (int& id : entry.DeskCode) id = r.I8();
    entry.WinRate = r.I8();
    // A read that ran short earlier leaves ok false, so the check below fails even for a count of
    // 0. Its product is 64-bit because 0x20000000 * 8 would wrap to 0 in 32 bits.
    const std::uint32_t moves = r.U32();
    if (!r.Has(std::uint64_t{moves} * 8)) return false;  // checked before sizing, so a bad count cannot allocate
    entry.WinMove.resize(moves);
    for (MoveData& move : entry.WinMove) {
        move.from = ReadCard(r);
        move.to = ReadCard(r);
    }
    return r.ok;
}

bool ReadCompact(std::string_view bytes, const EntryVisitor& visit, std::vector<int>& dailyIndex, std::string& fault) {
    Reader r{bytes, CatalogueFile::Magic.size()};
    const std::uint32_t entries = r.U32();
    // Every entry takes at least 8 bytes, which bounds a corrupt count.
    if (!r.Has(std::uint64_t{entries} * 8)) return fault = "the entry count exceeds the file", false;
    GamePlayLvData entry;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const size_t offset = r.at;
        if (!ReadEntry(r, entry)) return fault = "the file ends inside entry " + std::to_string(i), false;
        visit(offset, entry);
    }
    const std::uint32_t daily = r.U32();
    if (!r.Has(std::uint64_t{daily} * 4)) return fault = "the file ends inside the daily index", false;
    dailyIndex.resize(daily);
    for (int& index : dailyIndex) index = static_cast<std::int32_t>(r.U32());
    // CompactCatalogue finds the last entry's end by counting back from the file size, which holds
    // only if nothing follows the index.
    if (r.at != bytes.size()) return fault = "unexpected bytes after the daily index", false;
    return true;
}

}  // namespace CatalogueBytes
