#pragma once
// The name a player shows on the leaderboard, as both the game and the server
// keep it: only characters the game's font draws (printable ASCII, the Latin
// letters of Latin-1 and Latin Extended-A and -B but the two-letter
// ligatures, basic Greek and Cyrillic),
// no leading, trailing or doubled spaces, at most MaxCharacters characters,
// so that it fits a board row.

#include <string>
#include <string_view>

class DisplayName {
public:
    static constexpr size_t MaxCharacters = 16;  // code points

    // Whether the board can show the code point.
    static bool IsShown(char32_t code);
    // name (UTF-8) without what the board cannot show: other characters and
    // broken UTF-8 removed, spaces trimmed and runs of them made one, cut to
    // MaxCharacters. Empty when nothing showable remains.
    static std::string Clean(std::string_view name);
    // The name of a player who has not chosen one: "Player " and the first six
    // characters of their id.
    static std::string Default(const std::string& playerId);
};
