#pragma once
// The library's CRC-32 checksum: the reflected polynomial EDB88320, seed
// FFFFFFFF and no final inversion, so the result is the complement of the
// common CRC-32 ("123456789" gives 340BC6D9, not CBF43926).
//
// Texts are checksummed over their UTF-16 code units (each unit enters the
// table index through its low byte), after an optional case conversion of
// the ASCII letters. An empty text or array gives 0.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TVNCRC32 {
public:
    enum class Case : std::int32_t { Upper = 0, Lower = 1, AsIs = 2 };

    static constexpr std::uint32_t Polynomial = 3988292384u;
    static constexpr std::uint32_t CRCSeed = 4294967295u;
    static constexpr int TableSize = 256;

    static std::int32_t GenerateInt(std::string_view text) { return GenerateInt(text, Case::Upper); }
    static std::int32_t GenerateInt(std::string_view text, Case textCase);
    static std::uint32_t Generate(std::string_view text) { return Generate(text, Case::Upper); }
    static std::uint32_t Generate(std::string_view text, Case textCase);
    static std::uint32_t Generate(const std::vector<std::uint8_t>& bytes);

private:
    static const std::array<std::uint32_t, TableSize>& s_table();
    static std::uint32_t Step(std::uint32_t value, std::uint32_t unit);
};
