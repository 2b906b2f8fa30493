#pragma once
// A 128-bit content hash, written as 32 lower-case hexadecimal digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LM_Hash128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    std::string ToString() const;
    // 32 hexadecimal digits (either case); anything else gives nothing.
    static std::optional<LM_Hash128> Parse(std::string_view text);
    bool operator==(const LM_Hash128&) const = default;
};
