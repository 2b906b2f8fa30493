// The scanner against nlohmann's parser: the same texts are JSON to both,
// and what it reads is what the parser reads.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/JsonScanner.h"

using nlohmann::json;

namespace {
// Skip passes over one value whatever its kind. Its own result is not looked at, because Finish
// has to report both a fault inside the value and any text left after it, as in "1 2".
bool Scans(const std::string& text) {
    JsonScanner in(text);
    in.Skip();
    return in.Finish();
}
}  // namespace

TEST(JsonScanner, AcceptsWhatAStandardParserAccepts) {
    // The expected verdict comes from json::accept, not from the two headings below: 1E400 and 400
    // nines follow the grammar, yet nlohmann refuses them because they overflow a double. The text
    // with a NUL inside is built with its length, 6, since a plain literal would end at the NUL.
    const std::string texts[] = {
        // well formed
        "0", "-0", "12", "-12.5e+3", "1E400x", "1e-400", "true", "null", " false ", "\"\"", "[]", "{}", "[[[[]]]]",
        R"({"a":[1,{"b":null}],"c":"d"})", "\xEF\xBB\xBF{}", "\"\\u00e9\\ud83d\\ude00\\/\\b\"", "\"caf\xC3\xA9\"",
        "\"\xF0\x9F\x98\x80\"", "\"\\u0000\"", std::string(5000, '[') + std::string(5000, ']'), "1E400",
        "123456789012345678901234567890", std::string(400, '9'),
        // malformed
        "", " ", "01", "-", "1.", ".5", "1e", "+1", "tru", "truex", "nul", "[1,]", "[,1]", "{,}", "{\"a\":1,}",
        "{\"a\" 1}", "{a:1}", "{\"a\":}", "[1 2]", "1 2", "{} {}", "[", "]", "{\"a\":1", "\"abc", "\"\\x\"",
        "\"\\u12\"", "\"\\u+123\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"tab\there\"",
        std::string("\"nul\0\"", 6), "\"\xC3\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xFF\"",
        "\"\xE0\x80\xAF\"", std::string(5000, '[') + std::string(4999, ']'), "'a'", "[1]x", "\xEF\xBB{}"};
    // The message shows only the first 40 bytes, as some texts are 10,000 brackets long.
    for (const std::string& text : texts)
        EXPECT_EQ(Scans(text), json::accept(text)) << "\"" << text.substr(0, 40) << "\"";
}

TEST(JsonScanner, ReadsValuesAsTheParserDoes) {
    const std::string text = R"( {"n": -42, "big": 9223372036854775808, "f": 2.0, "s": "a\"\u00e9\ud83d\ude00",
                                 "list": [1, "x", [true], {}], "skip": {"deep": [[{"x": 1}]]}, "last": 7} )";
    const json parsed = json::parse(text);
    JsonScanner in(text);
    ASSERT_TRUE(in.EnterObject());
    std::string key, s;
    std::int64_t n = 0, last = 0;
    std::vector<std::string> kinds;
    while (in.NextKey(key)) {
        // "big" is 2^63, one above the largest int64, and "f" is whole but written as a fraction.
        // No Skip follows a refused read, so the read itself must step over the value or NextKey
        // would lose its place.
        if (key == "n") EXPECT_TRUE(in.Integer(n));
        else if (key == "big" || key == "f") EXPECT_FALSE(in.Integer(n)) << key;
        else if (key == "s") EXPECT_TRUE(in.String(s));
        else if (key == "last") EXPECT_TRUE(in.Integer(last));
        else if (key == "list") {
            ASSERT_TRUE(in.EnterArray());
            std::int64_t one = 0;
            std::string x;
            ASSERT_TRUE(in.NextItem());
            EXPECT_TRUE(in.Integer(one));
            ASSERT_TRUE(in.NextItem());
            EXPECT_FALSE(in.Integer(one)) << "a string is no integer";
            ASSERT_TRUE(in.NextItem());
            EXPECT_FALSE(in.String(x)) << "an array is no string";
            ASSERT_TRUE(in.NextItem());
            EXPECT_FALSE(in.EnterArray()) << "an object is no array";
            // The end of the list has to be taken here before NextKey can go on to "skip".
            EXPECT_FALSE(in.NextItem());
        } else in.Skip();
    }
    EXPECT_TRUE(in.Finish());
    // "big" and "f" were tried on the same variable after "n", so this also shows that a refused
    // read leaves its target alone.
    EXPECT_EQ(n, parsed["n"].get<std::int64_t>());
    EXPECT_EQ(s, parsed["s"].get<std::string>());
    EXPECT_EQ(last, 7);
}
