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
// Inputs above MaxOutputBytes are refused, as the decoder would refuse them.
//
// The header is outside data, so the decoder bounds what it may ask for: a
// length above MaxOutputBytes or a dictionary above MaxDictionaryBytes is an
// error, the dictionary never exceeds the length (no match reaches further
// back than the start of the output) and the decoder's memory is checked
// against MaxDecoderBytes before it is set up.

#include <cstdint>
#include <string>
#include <vector>

class LZMA {
public:
    static bool CompressMemory(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output);
    // On failure, output is empty and *error (when given) says why.
    static bool DecompressMemory(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output,
                                 std::string* error = nullptr);

    // The output file is created or replaced through a temporary file, so a
    // failure never leaves a partial file behind; it leaves no output at all.
    static bool CompressFile(const std::string& inFile, const std::string& outFile);
    static bool DecompressFile(const std::string& inFile, const std::string& outFile, std::string* error = nullptr);

    static constexpr std::size_t HeaderSize = 9;
    // The files the library compresses are bundles and their manifests: a
    // theme's pictures and sounds, a few MB (all four backgrounds together are
    // 8.5 MB). Eight times that leaves room for richer themes; a larger claim
    // is a damaged or hostile file.
    static constexpr std::uint32_t MaxOutputBytes = 64u << 20;
    // The largest dictionary of liblzma's presets (9); the encoder here writes 8 MiB.
    static constexpr std::uint32_t MaxDictionaryBytes = 64u << 20;
    // The dictionary plus the coder's own state, with room to spare.
    static constexpr std::uint64_t MaxDecoderBytes = std::uint64_t(MaxDictionaryBytes) + (4u << 20);
};
