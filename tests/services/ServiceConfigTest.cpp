/*
 * Checks that configuration text survives the trip through StringCipher and that StoreConfig turns
 * such text into a record. The cipher tests run Encipher and Decipher against each other, then
 * give Decipher text made elsewhere or no cipher text at all; a refusal comes back as an empty
 * result with the reason in the error string. The StoreConfig tests pass in the deciphering
 * function themselves, which lets them count its calls and choose its passphrase. The first
 * adsConfig() call does the deciphering, and a failure there shows as a logged warning and empty
 * fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "services/StoreConfig.h"
#include "services/StringCipher.h"

// Index: the string cipher, the stored configuration

namespace {
// --- The string cipher -------------------------------------------------------------------

TEST(StringCipher, WhatItEnciphersItDeciphersWithTheSamePassphraseOnly) {
    const std::string plain = R"({"Rating_Android_Id":"https://store.example/s"})";
    const std::string once = StringCipher::Encipher(plain, "phrase");
    const std::string twice = StringCipher::Encipher(plain, "phrase");
    EXPECT_NE(once, twice);  // a fresh salt each time
    EXPECT_EQ(once.find(plain), std::string::npos);
    EXPECT_EQ(StringCipher::Decipher(once, "phrase"), plain);
    EXPECT_EQ(StringCipher::Decipher(twice, "phrase"), plain);
    std::string error;
    EXPECT_FALSE(StringCipher::Decipher(once, "other phrase", &error));
    EXPECT_EQ(error, "the passphrase does not open it");
}

// A wrong passphrase passes the padding check about once in 256 tries, so
// what comes out must also be text: bytes that are not UTF-8 are refused.
TEST(StringCipher, OpensOnlyWhatDeciphersToText) {
    const struct {
        std::string plain;
        bool opens;
    } cases[] = {
        {"plain ASCII", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x82\xa1", true},  // two, three and four bytes
        {"\xff\xfe\x81", false},                              // no lead byte
        {"cut \xe2\x82", false},                                // a sequence cut short
        {"\xc0\xaf", false},                                    // an overlong slash
        {"\xed\xa0\x80", false},                               // a surrogate
        {"\xf4\x90\x80\x80", false},                          // past U+10FFFF
        {"\xf5\x80\x80\x80", false},                          // a lead byte no code point has
    };
    for (const auto& c : cases) {
        std::string error;
        // The same phrase is used both ways, so the padding is right and a refusal can only come
        // from the text check. It gives the same reason as a wrong passphrase.
        const auto plain = StringCipher::Decipher(StringCipher::Encipher(c.plain, "phrase"), "phrase", &error);
        EXPECT_EQ(plain.has_value(), c.opens) << c.plain;
        if (!c.opens) {
            EXPECT_EQ(error, "the passphrase does not open it") << c.plain;
        }
    }
}

// Round trips would still pass if Encipher and Decipher changed their key derivation together;
// this fixed text would not. It also ends in a line break, which Decipher has to accept.
TEST(StringCipher, ReadsWhatTheOpensslCommandWrites) {
    // echo -n '...' | openssl enc -aes-256-cbc -pbkdf2 -a -A -pass pass:test-phrase
    const std::string fromOpenssl =
        "U2FsdGVkX186eEHQbI7bCV/EOS/Juv8HB+HBRlSlm6M2miDY9JtxTAWqV2N4iYYnFCws/ujyJIREVcW5rITIZg==\n";
    EXPECT_EQ(StringCipher::Decipher(fromOpenssl, "test-phrase"), R"({"Rating_Android_Id":"https://store.example/s"})");
}

TEST(StringCipher, TextThatIsNoCipherTextIsRefusedWithItsReason) {
    // The later cases get one layer further each: past the base64, then past the salt to the
    // missing body.
    struct Case { const char* text; const char* error; } cases[] = {
        {"", "not base64"},
        {"not base64 at all!", "not base64"},
        {"aGVsbG8gd29ybGQ=", "not a salted cipher text"},                  // "hello world"
        {"U2NhxBDeP23OFhPLMQUTVC==", "the passphrase does not open it"},  // a salt and nothing after
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(StringCipher::Decipher(c.text, "phrase", &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// --- The stored configuration -----------------------------------------------------------

TEST(StoreConfig, DeciphersOnFirstUseOnlyAndAnswersTheSameRecord) {
    int deciphered = 0;
    StoreConfig config(StringCipher::Encipher(R"({"Rating_Android_Id":"https://store.example/s","Extra":1})", "p"),
                       [&](const std::string& text, std::string* error) {
                           ++deciphered;
                           return StringCipher::Decipher(text, "p", error);
                       });
    EXPECT_FALSE(config.inited);
    const AdsConfig& first = config.adsConfig();
    const AdsConfig& again = config.adsConfig();
    // Equal addresses show that callers get a reference to one kept record, not a fresh copy for
    // each call.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(deciphered, 1);
    EXPECT_TRUE(config.inited);
    EXPECT_EQ(first.Rating_Android_Id, "https://store.example/s");
    // A key absent from the text leaves its field empty, and the additional Extra number does not
    // stop the record from being read.
    EXPECT_EQ(first.MoreGameUrl_Android, "");
}

TEST(StoreConfig, AConfigurationThatCannotBeReadLeavesAnEmptyRecordAndSaysWhy) {
    auto withPhrase = [](const char* phrase) {
        return [phrase](const std::string& text, std::string* error) {
            return StringCipher::Decipher(text, phrase, error);
        };
    };
    // Only the first text is enciphered with a phrase the reader lacks. The other two use the
    // reader's own phrase, so they decipher and fail afterwards: a list parses but is no object,
    // and the last does not parse.
    struct Case { std::string text; const char* why; } cases[] = {
        {StringCipher::Encipher(R"({"Rating_Android_Id":"x"})", "right"), "the passphrase does not open it"},
        {StringCipher::Encipher(R"(["Rating_Android_Id"])", "wrong"), "not a JSON object"},
        {StringCipher::Encipher("{broken", "wrong"), "parse error"},
    };
    for (const auto& c : cases) {
        // Has to exist before adsConfig() runs, since the warning is logged during that call; a
        // new capture for each case keeps earlier warnings out.
        LogCapture log;
        StoreConfig config(c.text, withPhrase("wrong"));
        EXPECT_EQ(config.adsConfig().Rating_Android_Id, "") << c.why;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why)) << c.why;
    }
}
}  // namespace
