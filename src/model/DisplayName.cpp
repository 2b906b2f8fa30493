#include "model/DisplayName.h"

#include "base/Utf8.h"

namespace {
struct Range {
    char32_t first, last;
};
// Kept in step with what DejaVu Sans draws (a test checks every one).
constexpr Range Shown[] = {
    {0x20, 0x7e},      // printable ASCII
    {0xc0, 0x1c3},     // Latin-1 letters, Latin Extended-A and -B, but for
    {0x1cd, 0x1f0},    // the two-letter ligatures (U+01C4 to U+01CC,
    {0x1f4, 0x24f},    // U+01F1 to U+01F3), too wide for a row
    {0x391, 0x3a1},    // Greek capitals (U+03A2 is unassigned)
    {0x3a3, 0x3c9},    // the rest of the capitals, the accented ones, small letters
    {0x400, 0x45f},    // basic Cyrillic
};

// The code point starting at text[at], advancing at; U+FFFD for a byte that
// starts no well-formed sequence (it is then skipped alone).
char32_t Decode(std::string_view text, size_t& at) {
    const std::size_t length = Utf8Length(text, at);
    if (length == 0) {
        ++at;
        return 0xfffd;
    }
    const char32_t code = Utf8CodePoint(text, at, length);
    at += length;
    return code;
}

void Append(std::string& out, char32_t code) {
    // Every shown code point is below U+0800: one or two bytes.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}
}  // namespace

bool DisplayName::IsShown(char32_t code) {
    for (const Range& range : Shown)
        if (code >= range.first && code <= range.last) return true;
    return false;
}

std::string DisplayName::Clean(std::string_view name) {
    std::string out;
    size_t characters = 0;
    bool space = false;  // a space is owed before the next character
    for (size_t at = 0; at < name.size() && characters < MaxCharacters;) {
        const char32_t code = Decode(name, at);
        if (!IsShown(code)) continue;
        if (code == ' ') {
            space = !out.empty();
            continue;
        }
        if (space) {
            if (characters + 2 > MaxCharacters) break;  // no room for the space and a character after it
            out += ' ';
            ++characters;
            space = false;
        }
        Append(out, code);
        ++characters;
    }
    return out;
}

std::string DisplayName::Default(const std::string& playerId) { return "Player " + playerId.substr(0, 6); }
