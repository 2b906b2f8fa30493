// Display names as the board keeps them: what the font cannot draw goes,
// spaces are tidied, the length is cut to what a row holds.

#include <gtest/gtest.h>

#include "model/DisplayName.h"

TEST(DisplayName, CleansToWhatTheBoardShows) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Ada", "Ada"},
        {"  Ada   Lovelace ", "Ada Lovelace"},
        {"Zoë Ødegård", "Zoë Ødegård"},
        {"Ελένη", "Ελένη"},
        {"Юлия", "Юлия"},
        {"tab\there\n", "tabhere"},
        {"emoji \xF0\x9F\x98\x80 gone", "emoji gone"},
        {"漢字", ""},
        {"   ", ""},
        {"broken \xC3 utf8 \xFF", "broken utf8"},
        {"\xC0\xAF overlong", "overlong"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"abcdefghijklmno pq", "abcdefghijklmno"},  // no room for the space and a letter after it
        {"ééééééééééééééééé", "éééééééééééééééé"},  // characters, not bytes
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayName::Clean(c.name), c.shown) << c.name;
}

TEST(DisplayName, CleanNamesStayTheSame) {
    for (const char* name : {"Ada Lovelace", "Zoë", "x", "Player 1a2b3c"})
        EXPECT_EQ(DisplayName::Clean(DisplayName::Clean(name)), DisplayName::Clean(name)) << name;
    EXPECT_EQ(DisplayName::Default("1a2b3c4d5e"), "Player 1a2b3c");
    EXPECT_EQ(DisplayName::Clean(DisplayName::Default("1a2b3c4d5e")), "Player 1a2b3c");
}
