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

TEST(GameOptions, BadValuesNameTheirOption) {
    struct Case { std::vector<std::string> args; const char* message; } cases[] = {
        {{"--size", "big"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--today", "2026-02-30"}, "--today"},
        {{"--seed", "-1"}, "--seed"},
        {{"--ads", "google"}, "--ads"},
        {{"--ads-fill", "yes"}, "--ads-fill"},
        {{"--script"}, "--script needs a value"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(c.args, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
