/*
 * Converts a 128-bit hash to fixed-width hexadecimal text and back, high half first.
 */
#include "lumoras/LM_Hash128.h"

#include <cstdio>

std::string LM_Hash128::ToString() const {
    char text[33];
    // Zero padding keeps the width fixed: high 1 and low 42 give fifteen zeros, 1, fourteen zeros,
    // 2a.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

std::optional<LM_Hash128> LM_Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    LM_Hash128 hash;
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        // Sixteen digits fill each half exactly, so no shift loses bits.
        std::uint64_t& half = i < 16 ? hash.high : hash.low;
        half = (half << 4) | std::uint64_t(digit);
    }
    return hash;
}
