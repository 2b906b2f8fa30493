#pragma once
// The shipped form of a deal catalogue, and its reader and writer.
//
// Compact form, all integers little-endian:
//
//   "SOLCAT01"                      8 bytes
//   u32 entry count, then per entry:
//     u16 length + bytes            ID (the deal name)
//     u8 count + i8 values          DeskCode
//     i8                            WinRate
//     u32 count + 8 x i8 per move   WinMove: from ID, status, LocationCode, index, then the same of to
//   u32 count + u32 values          DailyIndex
//
// Every card field of the rules fits a signed byte, so a record loads back
// exactly. The reader also takes the one-line JSON form of GamePlayLvDatas,
// so a catalogue can be written either way. The game indexes the compact
// form and decodes one entry at a time (CompactCatalogue.h); the tools read
// catalogues whole.

#include <string>
#include <string_view>

#include "model/GamePlayLvDatas.h"

class CatalogueFile {
public:
    static constexpr std::string_view Magic = "SOLCAT01";

    // The compact bytes of catalogue; false (with *error) when a value does not fit the form.
    static bool Serialize(const GamePlayLvDatas& catalogue, std::string& bytes, std::string* error = nullptr);
    // Fills catalogue from compact or JSON bytes; false (catalogue untouched) when they are malformed.
    static bool Parse(std::string_view bytes, GamePlayLvDatas& catalogue, std::string* error = nullptr);

    static bool ReadFile(const std::string& path, GamePlayLvDatas& catalogue, std::string* error = nullptr);
    // The whole file as it stands; false (with *error) when it cannot be opened.
    static bool ReadBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);
    // Writes the compact form through a temporary file renamed over path, so a
    // failed write leaves the old file whole.
    static bool WriteFile(const std::string& path, const GamePlayLvDatas& catalogue, std::string* error = nullptr);
};
