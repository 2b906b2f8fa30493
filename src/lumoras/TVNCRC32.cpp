/*
 * Computes table-driven CRC-32 checksums of texts and byte arrays. A text is case-converted,
 * decoded to UTF-16 and fed to Step unit by unit; a byte array goes to Step directly. Both start
 * from CRCSeed and share one table, built on first use.
 */
#include "lumoras/TVNCRC32.h"

#include <string>

namespace {

char ConvertCase(char c, TVNCRC32::Case textCase) {
    if (textCase == TVNCRC32::Case::Upper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (textCase == TVNCRC32::Case::Lower && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

// Decodes UTF-8 into UTF-16 code units; a malformed byte stands for itself.
std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3
        // A9, extra is 1 and the mask 1F: 3 shifted by 6, joined with 29, gives E9.
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            units.push_back(b);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Code points beyond 16 bits become a surrogate pair: 1F600 less 10000 is F600, giving
            // D83D and DE00.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return units;
}

}  // namespace

const std::array<std::uint32_t, TVNCRC32::TableSize>& TVNCRC32::s_table() {
    static const std::array<std::uint32_t, TableSize> table = [] {
        std::array<std::uint32_t, TableSize> t{};
        for (std::uint32_t i = 0; i < TableSize; ++i) {
            std::uint32_t entry = i;
            for (int round = 0; round < 8; ++round) entry = (entry & 1) ? (entry >> 1) ^ Polynomial : entry >> 1;
            t[i] = entry;
        }
        return t;
    }();
    return table;
}

std::uint32_t TVNCRC32::Step(std::uint32_t value, std::uint32_t unit) {
    return s_table()[(value ^ unit) & 255] ^ (value >> 8);
}

std::int32_t TVNCRC32::GenerateInt(std::string_view text, Case textCase) {
    return static_cast<std::int32_t>(Generate(text, textCase));
}

std::uint32_t TVNCRC32::Generate(std::string_view text, Case textCase) {
    if (text.empty()) return 0;
    std::string converted(text);
    // Works on bytes before decoding, which is harmless because multi-byte sequences contain no
    // ASCII letters.
    for (char& c : converted) c = ConvertCase(c, textCase);
    std::uint32_t value = CRCSeed;
    for (char16_t unit : ToUtf16(converted)) value = Step(value, unit);
    return value;
}

std::uint32_t TVNCRC32::Generate(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return 0;
    std::uint32_t value = CRCSeed;
    for (std::uint8_t b : bytes) value = Step(value, b);
    return value;
}
