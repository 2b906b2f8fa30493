/*
 * Hands argument lists to GameOptions::Parse and checks what comes back: a filled set of options,
 * or a refusal whose message names the option at fault. Parsed options are then asked for the
 * bundles address, which also depends on a stored server address passed in by the caller. Refusals
 * and addresses are tables, so another rule is one more row.
 */
#include <gtest/gtest.h>

#include "app/GameOptions.h"

TEST(GameOptions, ReadsEveryOption) {
    std::string error;
    auto options = GameOptions::Parse({"--headless", "--script", "s.txt", "--data-dir", "/d", "--size", "1080x2340",
                                       "--today", "2026-02-28", "--seed", "12", "--ads", "none", "--ads-fill", "0110"},
                                      &error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->size->y, 2340);
    EXPECT_EQ(unsigned(options->today->day()), 28u);
    EXPECT_EQ(*options->seed, 12u);
    EXPECT_EQ(options->ads, "none");
    EXPECT_EQ(options->adsFill, "0110");
}

// Values are checked for sense as well as form: 10x10 is a well-formed size and 2026-02-30 a
// well-formed date, yet both must be refused.
TEST(GameOptions, BadValuesNameTheirOption) {
    struct Case { std::vector<std::string> args; const char* message; } cases[] = {
        {{"--size", "big"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--today", "2026-02-30"}, "--today"},
        {{"--seed", "-1"}, "--seed"},
        {{"--ads", "google"}, "--ads"},
        {{"--ads-fill", "yes"}, "--ads-fill"},
        {{"--server", "/etc/passwd"}, "--server"},
        {{"--bundles", "ftp://host/b"}, "--bundles"},
        {{"--script"}, "--script needs a value"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(c.args, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The order of choice is --bundles, then --server, then the stored address. A --bundles address
// only gains its closing slash, while a server's gets bundles/ after a single slash, whether or
// not it ended in one. Stored text that is no address gives an empty result.
TEST(GameOptions, BundlesComeFromTheirOwnAddressElseTheServersBundlesFolder) {
    struct Case {
        std::vector<std::string> args;
        std::string stored, expected;
    } cases[] = {
        {{}, "", ""},
        {{"--bundles", "http://127.0.0.1:8000"}, "", "http://127.0.0.1:8000/"},
        {{"--server", "https://game.example/api/"}, "", "https://game.example/api/bundles/"},
        {{"--server", "http://a", "--bundles", "http://b/x/"}, "", "http://b/x/"},
        {{}, "http://stored", "http://stored/bundles/"},
        {{"--server", "http://given"}, "http://stored", "http://given/bundles/"},
        {{}, "not an address", ""},
    };
    for (const auto& c : cases) {
        auto options = GameOptions::Parse(c.args, nullptr);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->BundlesUrl(c.stored), c.expected) << c.stored;
    }
}
