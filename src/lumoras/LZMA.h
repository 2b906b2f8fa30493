#pragma once
// Whole-file LZMA compression in the library's compressed file layout:
//
//   offset 0   5 bytes  coder properties: (pb*5+lp)*9+lc, dictionary size LE32
//   offset 5   4 bytes  uncompressed length, little-endian (its low four bytes)
//   offset 9   rest     the raw LZMA1 data, without an end marker
//
// This is the classic stand-alone header with a 4-byte length in place of
// the usual 8. The encoder uses liblzma's default preset; the decoder reads
// whatever properties the header carries and accepts an end marker too.
// Inputs of 2 GiB or more cannot be described by the length and are refused.

#include <cstdint>
#include <string>
#include <vector>

class LZMA {
public:
    static bool CompressMemory(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output);
    static bool DecompressMemory(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output);

    // The output file is created or replaced through a temporary file, so a
    // failure never leaves a partial file behind; it leaves no output at all.
    static bool CompressFile(const std::string& inFile, const std::string& outFile);
    static bool DecompressFile(const std::string& inFile, const std::string& outFile);

    static constexpr std::size_t HeaderSize = 9;
};
