/*
 * Turns a whole catalogue into compact bytes and back, and moves those bytes to and from disk.
 * Serialize builds the bytes through ByteWriter, refusing values that would not survive the
 * narrowing. Parse looks at the leading magic and sends the input to the compact reader or the
 * JSON one. ReadFile and WriteFile wrap these two with file access. Results are built in locals
 * and moved to the caller's object only on success, so a failed parse or serialize leaves that
 * object as it was.
 */
#include "model/CatalogueFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "base/JsonRecord.h"
#include "model/CatalogueBytes.h"

// Index: 1. writing bytes  2. reading bytes  3. files

namespace {
// --- 1. Writing bytes ----------------------------------------------------------------

struct ByteWriter {
    std::string& out;
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    // The low byte goes first, as Reader::U16 expects; the comma operator fixes the order, so
    // 0x0102 is written as 02 01.
    void U16(std::uint16_t v) { U8(v & 0xff), U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v & 0xffff), U16(static_cast<std::uint16_t>(v >> 16)); }
};

bool FitsByte(int v) { return v >= -128 && v <= 127; }

// The order ID, status, LocationCode, index must match ReadCard in CatalogueBytes.cpp, since
// nothing in the bytes tells the fields apart.
bool WriteCard(ByteWriter& w, const CardData& card) {
    const int values[4] = {card.ID, static_cast<int>(card.status), card.LocationCode, card.index};
    for (int v : values) {
        if (!FitsByte(v)) return false;
        // Going through int8_t keeps the sign: -1 is stored as 0xff, which Reader::I8 turns back
        // into -1.
        w.U8(static_cast<std::uint8_t>(static_cast<std::int8_t>(v)));
    }
    return true;
}

// A refusal part way leaves half an entry in the writer's buffer; Serialize drops that buffer
// instead of handing it on.
bool WriteEntry(ByteWriter& w, const GamePlayLvData& entry, std::string& fault) {
    if (entry.ID.size() > 0xffff || entry.DeskCode.size() > 0xff || !FitsByte(entry.WinRate)) {
        fault = "a field is too large for the compact form";
        return false;
    }
    w.U16(static_cast<std::uint16_t>(entry.ID.size()));
    w.out += entry.ID;
    w.U8(static_cast<std::uint8_t>(entry.DeskCode.size()));
    for (int id : entry.DeskCode) {
        if (!FitsByte(id)) return fault = "a deal code value does not fit a byte", false;
        w.U8(static_cast<std::uint8_t>(static_cast<std::int8_t>(id)));
    }
    w.U8(static_cast<std::uint8_t>(static_cast<std::int8_t>(entry.WinRate)));
    w.U32(static_cast<std::uint32_t>(entry.WinMove.size()));
    for (const MoveData& move : entry.WinMove)
        if (!WriteCard(w, move.from) || !WriteCard(w, move.to)) return fault = "a move value does not fit a byte", false;
    return true;
}

// --- 2. Reading bytes ----------------------------------------------------------------

bool ParseCompact(std::string_view bytes, GamePlayLvDatas& out, std::string& fault) {
    GamePlayLvDatas catalogue;
    // The record is ReadCompact's reused scratch one; moving out of it works because ReadEntry
    // sets its fields afresh for the next entry.
    auto keep = [&catalogue](size_t, GamePlayLvData& entry) { catalogue.data.push_back(std::move(entry)); };
    if (!CatalogueBytes::ReadCompact(bytes, keep, catalogue.DailyIndex, fault)) return false;
    out = std::move(catalogue);
    return true;
}

bool ParseJsonForm(std::string_view bytes, GamePlayLvDatas& out, std::string& fault) {
    Json parsed;
    if (!ParseJson(bytes, parsed, &fault)) return false;
    // Valid JSON of another shape, such as a bare array, stops here before FromJson sees it;
    // is_object comes first because the lookups after it need an object.
    if (!parsed.is_object() || !parsed.contains("data") || !parsed["data"].is_array())
        return fault = "not a catalogue: no \"data\" list", false;
    GamePlayLvDatas catalogue;
    FromJson(parsed, catalogue);
    out = std::move(catalogue);
    return true;
}
}  // namespace

bool CatalogueFile::Serialize(const GamePlayLvDatas& catalogue, std::string& bytes, std::string* error) {
    std::string out(Magic);
    ByteWriter w{out};
    w.U32(static_cast<std::uint32_t>(catalogue.data.size()));
    std::string fault;
    for (size_t i = 0; i < catalogue.data.size(); ++i) {
        if (!WriteEntry(w, catalogue.data[i], fault)) {
            if (error) *error = "entry " + std::to_string(i) + " (" + catalogue.data[i].ID + "): " + fault;
            return false;
        }
    }
    w.U32(static_cast<std::uint32_t>(catalogue.DailyIndex.size()));
    // A negative index wraps to its two's complement form, -1 to 0xffffffff, and ReadCompact's
    // cast to int32_t brings it back.
    for (int index : catalogue.DailyIndex) w.U32(static_cast<std::uint32_t>(index));
    bytes = std::move(out);
    return true;
}

bool CatalogueFile::Parse(std::string_view bytes, GamePlayLvDatas& catalogue, std::string* error) {
    std::string fault;
    // Input shorter than the magic gives a shorter view, which compares unequal and so goes to the
    // JSON reader.
    const bool compact = bytes.substr(0, Magic.size()) == Magic;
    if (compact ? ParseCompact(bytes, catalogue, fault) : ParseJsonForm(bytes, catalogue, fault)) return true;
    if (error) *error = (compact ? "malformed compact catalogue: " : "malformed JSON catalogue: ") + fault;
    return false;
}

// --- 3. Files ------------------------------------------------------------------------

bool CatalogueFile::ReadBytes(const std::string& path, std::string& bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    // Stream buffer iterators copy raw bytes; formatted extraction would skip those that look like
    // whitespace.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool CatalogueFile::ReadFile(const std::string& path, GamePlayLvDatas& catalogue, std::string* error) {
    std::string bytes;
    if (!ReadBytes(path, bytes, error)) return false;
    std::string fault;
    if (Parse(bytes, catalogue, &fault)) return true;
    if (error) *error = path + ": " + fault;
    return false;
}

bool CatalogueFile::WriteFile(const std::string& path, const GamePlayLvDatas& catalogue, std::string* error) {
    std::string bytes;
    // Serializing comes before any file is opened, so a catalogue that does not fit the form
    // leaves the disk untouched.
    if (!Serialize(catalogue, bytes, error)) return false;
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, so the file is complete and
        // released when it takes its final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream's fail state is kept, so this one test also catches a failed open or a failed
        // write above.
        if (!out.flush()) {
            if (error) *error = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot replace " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
